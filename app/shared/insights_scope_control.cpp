#include "shared/insights_scope_control.h"

#include "data/services/properties/public/property_naming.h"
#include "l10n/app_localizations.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

constexpr int kScopeIcon = 20;
constexpr int kHeaderHeight = 40;

// The tappable header: icon, "Showing", the folded choice and a chevron, drawn in one pass so the
// choice can be cut with an ellipsis at any width.
class ScopeHeader : public QAbstractButton {
public:
    explicit ScopeHeader(QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("insightsScopeHeader"));
        setFixedHeight(kHeaderHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void present(const QString& label, bool collapsed) {
        m_label = label;
        m_collapsed = collapsed;
        setAccessibleName(AppLocalizations::ofOrTemplate().insightsScopeShowing() + QLatin1Char(' ') + label);
        update();
    }
    QSize sizeHint() const override {
        return {2 * kScopeIcon + 2 * spacing::s +
                    QFontMetrics(typeFont(TypeRole::labelSmall)).horizontalAdvance(showing()),
                kHeaderHeight};
    }
    QSize minimumSizeHint() const override { return {2 * kScopeIcon + spacing::s, kHeaderHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& s = activeColorScheme();
        QPainter p(this);
        const qreal dpr = devicePixelRatioF();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int y = (height() - kScopeIcon) / 2;
        const int leading = rtl ? width() - kScopeIcon : 0;
        const int trailing = rtl ? 0 : width() - kScopeIcon;
        p.drawPixmap(leading, y, Icons::pixmap(QStringLiteral("insights"), kScopeIcon, s.primary, dpr));
        p.drawPixmap(
            trailing, y,
            Icons::pixmap(m_collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"),
                          kScopeIcon, s.onSurfaceVariant, dpr));
        // Laid out left to right, then mirrored as a whole for right-to-left.
        const int start = kScopeIcon + spacing::s;
        const int end = width() - kScopeIcon - spacing::s;
        const QFont small = typeFont(TypeRole::labelSmall);
        const QFont large = typeFont(TypeRole::labelLarge);
        const QString word =
            QFontMetrics(small).elidedText(showing(), Qt::ElideRight, std::max(0, end - start));
        const int wordWidth = QFontMetrics(small).horizontalAdvance(word);
        auto place = [&](int x, int w) {
            return rtl ? QRect(width() - x - w, 0, w, height()) : QRect(x, 0, w, height());
        };
        p.setFont(small);
        p.setPen(s.onSurfaceVariant);
        p.drawText(place(start, wordWidth), Qt::AlignVCenter | Qt::AlignLeading, word);
        if (!m_collapsed)
            return;
        const int labelStart = start + wordWidth + spacing::s;
        const int labelWidth = std::max(0, end - labelStart);
        p.setFont(large);
        p.setPen(s.onSurface);
        p.drawText(place(labelStart, labelWidth), Qt::AlignVCenter | Qt::AlignLeading,
                   QFontMetrics(large).elidedText(m_label, Qt::ElideRight, labelWidth));
    }

private:
    static QString showing() { return AppLocalizations::ofOrTemplate().insightsScopeShowing(); }
    QString m_label;
    bool m_collapsed = false;
};

} // namespace

InsightsScopeControl::InsightsScopeControl(QWidget* parent, ProviderContainer* container,
                                           QMargins outerPadding)
    : QWidget(parent)
    , m_ref(container)
    , m_outer(outerPadding) {
    setObjectName(QStringLiteral("insightsScopeControl"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(m_outer + QMargins(spacing::m, spacing::xs, spacing::m, spacing::xs));
    column->setSpacing(0);
    auto* header = new ScopeHeader(this);
    m_header = header;
    column->addWidget(header);
    m_chips = new QWidget(this);
    m_chips->setObjectName(QStringLiteral("insightsScopeChips"));
    new FlowLayout(m_chips, spacing::s, spacing::s);
    m_chips->layout()->setContentsMargins(0, 0, 0, spacing::s);
    column->addWidget(m_chips);
    connect(header, &QAbstractButton::clicked, this, [this] {
        if (m_ref.hasContainer())
            m_ref.notifier(scopeControlCollapsedProvider).toggle();
    });
    hide();
    // Until the places load (or when they fail) the list counts as empty: nothing to choose.
    m_ref.listen(activePropertiesProvider, [this](const AsyncValue<std::vector<Property>>& v) {
        showPlaces(v.hasValue() && !v.hasError() ? v.value() : std::vector<Property>{});
    });
    m_ref.listen(insightsScopeProvider, [this](const InsightsScope& scope) { showScope(scope); });
    m_ref.listen(scopeControlCollapsedProvider, [this](bool collapsed) { showCollapsed(collapsed); });
}

void InsightsScopeControl::showPlaces(std::vector<Property> places) {
    m_places = std::move(places);
    rebuildChips();
    refresh();
}

void InsightsScopeControl::showScope(const InsightsScope& scope) {
    m_scope = scope;
    refresh();
}

void InsightsScopeControl::showCollapsed(bool collapsed) {
    m_collapsed = collapsed;
    refresh();
}

void InsightsScopeControl::rebuildChips() {
    for (QPushButton* chip : m_chipButtons)
        delete chip;
    m_chipButtons.clear();
    auto add = [this](const QString& text, const QString& name, std::function<void()> choose) {
        auto* chip = new QPushButton(text, m_chips);
        chip->setObjectName(name);
        chip->setProperty("role", QStringLiteral("chip"));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // Choosing the chosen chip again applies it again, and it stays checked.
        connect(chip, &QPushButton::clicked, this, [this, choose = std::move(choose)] {
            if (m_ref.hasContainer())
                choose();
            refresh();
        });
        m_chips->layout()->addWidget(chip);
        m_chipButtons.push_back(chip);
    };
    add(AppLocalizations::ofOrTemplate().insightsScopeAll(), QStringLiteral("scopeChipAll"),
        [this] { m_ref.notifier(insightsScopeProvider).setAll(); });
    for (const Property& place : m_places)
        add(propertyDisplayName(place, m_places), QStringLiteral("scopeChip_") + place.id,
            [this, id = place.id] { m_ref.notifier(insightsScopeProvider).setSingle(id); });
}

void InsightsScopeControl::refresh() {
    const auto& texts = AppLocalizations::ofOrTemplate();
    m_label = texts.insightsScopeAll();
    if (const auto& id = m_scope.propertyId()) {
        m_label = texts.insightsScopeThisLocation();
        for (const Property& place : m_places)
            if (place.id == *id)
                m_label = propertyDisplayName(place, m_places);
    }
    static_cast<ScopeHeader*>(m_header)->present(m_label, m_collapsed);
    // The first chip is "All locations", then the places in the list's order.
    for (std::size_t i = 0; i < m_chipButtons.size(); ++i) {
        const bool chosen = i == 0 ? m_scope.isAll() : m_scope.propertyId() == m_places[i - 1].id;
        m_chipButtons[i]->setChecked(chosen);
    }
    m_chips->setVisible(!m_collapsed);
    setVisible(m_places.size() >= 2);
    updateGeometry();
}

void InsightsScopeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect().marginsRemoved(m_outer)), radius::medium, radius::medium);
    p.fillPath(panel, activeColorScheme().surfaceContainerHigh);
}

} // namespace vd
