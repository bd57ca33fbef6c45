#include "shared/outlined_field.h"

#include "l10n/app_localizations.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

namespace {
// Half the label's line sits above the border.
constexpr int kLabelRise = 8;
constexpr int kBoxHeight = 52;
} // namespace

OutlinedField::OutlinedField(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label) {
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setFont(typeFont(TypeRole::bodyLarge));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_edit->installEventFilter(this);
    m_edit->setAccessibleName(label);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::l, kLabelRise + 2, spacing::l, 2);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setFixedHeight(kLabelRise + kBoxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit->setMaxLength(kLineMaxChars);
    connect(m_edit, &QLineEdit::textChanged, this, &OutlinedField::refreshLimit);
    connect(m_edit, &QLineEdit::inputRejected, this, &OutlinedField::refreshLimit);
}

void OutlinedField::setMaxChars(int maximum) {
    m_edit->setMaxLength(maximum);
    refreshLimit();
}

void OutlinedField::refreshLimit() {
    const bool atLimit = m_edit->text().size() >= m_edit->maxLength();
    if (atLimit == m_atLimit)
        return;
    m_atLimit = atLimit;
    m_edit->setAccessibleDescription(atLimit ? shownLabel() : QString());
    update();
}

QString OutlinedField::shownLabel() const {
    if (!m_atLimit)
        return m_label;
    const QString limit = AppLocalizations::ofOrTemplate(this).fieldAtMostChars(m_edit->maxLength());
    return m_label.isEmpty() ? limit : m_label + QStringLiteral(" · ") + limit;
}

void OutlinedField::setLabel(const QString& label) {
    m_label = label;
    m_edit->setAccessibleName(label);
    update();
}

void OutlinedField::setHint(const QString& hint) {
    m_edit->setPlaceholderText(hint);
}

QSize OutlinedField::sizeHint() const {
    return {280, kLabelRise + kBoxHeight};
}
QSize OutlinedField::minimumSizeHint() const {
    return {96, kLabelRise + kBoxHeight};
}

bool OutlinedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                              event->type() == QEvent::EnabledChange))
        update();
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::paintEvent(QPaintEvent*) {
    const ColorScheme& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_edit->hasFocus();
    const QColor ink = !isEnabled() ? s.outlineVariant
                       : m_atLimit  ? s.error
                       : focused    ? s.primary
                                    : s.outline;
    const QString label = shownLabel();
    const qreal pen = focused ? 2 : 1;
    const QRectF box =
        QRectF(0, kLabelRise, width(), kBoxHeight).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);

    QFont font = typeFont(TypeRole::bodySmall);
    const QFontMetrics fm(font);
    // The real advance is fractional: a rounded-down width would elide a label that fits.
    const int labelWidth =
        std::min(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label))) + 1,
                 width() - 2 * spacing::l);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int labelLeft = rtl ? width() - spacing::m - labelWidth - spacing::xs : spacing::m;
    const QRectF gap(labelLeft, 0, labelWidth + 2 * spacing::xs, kLabelRise * 2);

    // The border, broken where the label sits.
    p.save();
    QRegion clip(rect());
    clip -= gap.toAlignedRect();
    p.setClipRegion(clip);
    p.setPen(QPen(ink, pen));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 4, 4);
    p.restore();

    p.setFont(font);
    p.setPen(m_atLimit ? s.error : focused ? s.primary : s.onSurfaceVariant);
    p.drawText(QRectF(labelLeft + spacing::xs, 0, labelWidth, kLabelRise * 2),
               Qt::AlignVCenter | Qt::AlignLeading, fm.elidedText(label, Qt::ElideRight, labelWidth));
}

} // namespace vd
