#include "shared/settings_rows.h"

#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/toggle_switch.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vd {

namespace {
QLabel* rowText(const QString& text, TypeRole role, const QColor& color, const char* name, QWidget* parent) {
    QLabel* label = plainTextLabel(text, role, color, parent, QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

bool rightToLeft(const QWidget* w) {
    return (w ? w->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
}
} // namespace

QWidget* settingsSectionHeader(const QString& title, QWidget* parent, const QString& objectName) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(objectName);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(spacing::xs, spacing::l, spacing::xs, spacing::s);
    QLabel* label = plainTextLabel(title.toUpper(), TypeRole::labelLarge, activeColorScheme().primary, holder,
                                   QStringLiteral("sectionTitle"));
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(font);
    layout->addWidget(label);
    return holder;
}

SettingsCard::SettingsCard(QWidget* parent, const QString& objectName)
    : QFrame(parent) {
    setObjectName(objectName);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    m_rows->setSpacing(0);
}

void SettingsCard::addRow(QWidget* row, bool divided) {
    if (divided && m_rows->count() > 0)
        m_rows->addWidget(settingsDivider(this));
    m_rows->addWidget(row);
}

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(activeColorScheme().surfaceContainer);
    p.drawRoundedRect(QRectF(rect()), radius::medium, radius::medium);
}

SettingsRow::SettingsRow(const QString& title, const QString& subtitle, Trailing trailing, QWidget* parent,
                         const QString& objectName, const QString& icon)
    : QAbstractButton(parent) {
    const ColorScheme& s = activeColorScheme();
    setObjectName(objectName);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    m_layout->setSpacing(spacing::l);
    if (!icon.isEmpty()) {
        m_iconName = icon;
        m_glyph = Icons::label(icon, 24, s.primary, this);
        m_glyph->setObjectName(QStringLiteral("rowIcon"));
        m_glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layout->addWidget(m_glyph, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = rowText(title, TypeRole::titleMedium, {}, "rowTitle", this);
    m_subtitle = rowText(subtitle, TypeRole::bodyMedium, s.onSurfaceVariant, "rowSubtitle", this);
    m_subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_layout->addLayout(texts, 1);
    m_trailingAt = m_layout->count();
    QString glyphName;
    if (trailing == Trailing::edit)
        glyphName = QStringLiteral("edit");
    else if (trailing == Trailing::next)
        glyphName = rightToLeft(parent) ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
    if (!glyphName.isEmpty()) {
        auto* end = Icons::label(glyphName, 24, s.onSurfaceVariant, this);
        end->setObjectName(QStringLiteral("rowTrailing"));
        end->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layout->addWidget(end, 0, Qt::AlignVCenter);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SettingsRow::setSubtitle(const QString& subtitle) {
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void SettingsRow::setSubtitleColor(const QColor& color) {
    setLabelColor(m_subtitle, color);
}

void SettingsRow::setIcon(const QString& icon, const QColor& color) {
    if (!m_glyph)
        return;
    m_iconName = icon;
    m_glyph->setPixmap(Icons::pixmap(icon, 24, color, devicePixelRatioF()));
}

QString SettingsRow::subtitle() const {
    return m_subtitle->text();
}

QString SettingsRow::titleText() const {
    return m_title->text();
}

void SettingsRow::addTrailingWidget(QWidget* widget) {
    widget->setParent(this);
    m_layout->insertWidget(m_trailingAt++, widget, 0, Qt::AlignVCenter);
}

QSize SettingsRow::sizeHint() const {
    return m_layout->sizeHint();
}
QSize SettingsRow::minimumSizeHint() const {
    return m_layout->minimumSize();
}
bool SettingsRow::hasHeightForWidth() const {
    return m_layout->hasHeightForWidth();
}
int SettingsRow::heightForWidth(int width) const {
    return m_layout->totalHeightForWidth(width);
}

void SettingsRow::paintEvent(QPaintEvent*) {
    if (!m_hovered && !hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(activeColorScheme().surfaceContainerHigh);
    p.drawRoundedRect(QRectF(rect()), radius::medium, radius::medium);
}

void SettingsRow::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsRow::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

SettingsSwitchRow::SettingsSwitchRow(const QString& title, const QString& subtitle, QWidget* parent,
                                     const QString& objectName)
    : QWidget(parent) {
    const ColorScheme& s = activeColorScheme();
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(spacing::l, spacing::m, spacing::m, spacing::m);
    layout->setSpacing(spacing::l);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(rowText(title, TypeRole::titleMedium, {}, "rowTitle", this));
    if (!subtitle.isEmpty())
        texts->addWidget(rowText(subtitle, TypeRole::bodyMedium, s.onSurfaceVariant, "rowSubtitle", this));
    layout->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setObjectName(objectName + QStringLiteral("Switch"));
    m_switch->setAccessibleName(title);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &QAbstractButton::toggled, this, &SettingsSwitchRow::toggled);
}

void SettingsSwitchRow::setChecked(bool on) {
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(on);
    m_switch->update();
}

bool SettingsSwitchRow::isChecked() const {
    return m_switch->isChecked();
}

SettingsGroup::SettingsGroup(const QString& title, const QString& subtitle, QWidget* parent,
                             const QString& objectName)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new SettingsRow(title, subtitle, SettingsRow::Trailing::none, this,
                               objectName + QStringLiteral("Header"));
    m_arrow = Icons::label(QStringLiteral("expand_more"), 24, activeColorScheme().onSurfaceVariant, m_header);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_header->addTrailingWidget(m_arrow);
    layout->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(objectName + QStringLiteral("Rows"));
    m_rows = new QVBoxLayout(m_body);
    m_rows->setContentsMargins(spacing::l, 0, 0, 0);
    m_rows->setSpacing(0);
    m_body->hide();
    layout->addWidget(m_body);
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!isExpanded()); });
}

void SettingsGroup::addRow(QWidget* row) {
    if (m_count++ > 0)
        m_rows->addWidget(settingsDivider(m_body));
    m_rows->addWidget(row);
}

bool SettingsGroup::isExpanded() const {
    return !m_body->isHidden();
}

void SettingsGroup::setExpanded(bool expanded) {
    m_body->setVisible(expanded);
    m_arrow->setPixmap(Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                     24, activeColorScheme().onSurfaceVariant, devicePixelRatioF()));
}

QFrame* settingsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, activeColorScheme().outlineVariant);
    line->setPalette(pal);
    return line;
}

} // namespace vd
