#include "shared/properties/property_location_band.h"

#include "data/services/properties/public/property_naming.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/properties/property_switcher.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QPainter>

namespace vd {

namespace {
constexpr int kIcon = 20;
}

PropertyLocationBand::PropertyLocationBand(QWidget* parent, ProviderContainer* container)
    : QAbstractButton(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("propertyLocationBand"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(AppLocalizations::ofOrTemplate().switchLocationTitle());
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_shownId && m_ref.hasContainer())
            showPropertySwitcherSheet(this, m_ref.container());
    });
    // Loading and failures both show no name.
    m_ref.listen(activePropertiesProvider, [this](const AsyncValue<std::vector<Property>>& v) {
        showPlaces(v.hasValue() && !v.hasError() ? v.value() : std::vector<Property>{});
    });
    m_ref.listen(activePropertyIdProvider, [this](const AsyncValue<std::optional<QString>>& v) {
        showActiveId(v.hasValue() ? v.value() : std::nullopt);
    });
}

void PropertyLocationBand::showPlaces(const std::vector<Property>& places) {
    m_places = places;
    refresh();
}

void PropertyLocationBand::showActiveId(const std::optional<QString>& id) {
    m_activeId = id;
    refresh();
}

void PropertyLocationBand::refresh() {
    const Property* shown = nullptr;
    for (const Property& p : m_places)
        if (m_activeId && p.id == *m_activeId)
            shown = &p;
    if (!shown && !m_places.empty())
        shown = &m_places.front();
    m_shownId = shown ? std::optional<QString>(shown->id) : std::nullopt;
    m_name = shown ? propertyDisplayName(*shown, m_places) : QString();
    setAccessibleName(m_name);
    setText(m_name);
    setEnabled(shown != nullptr);
    update();
}

QSize PropertyLocationBand::sizeHint() const {
    const QFontMetrics metrics(typeFont(TypeRole::labelLarge));
    return {2 * spacing::l + 2 * kIcon + 2 * spacing::s + metrics.horizontalAdvance(m_name), kHeight};
}

QSize PropertyLocationBand::minimumSizeHint() const {
    return {2 * spacing::l + 2 * kIcon + 2 * spacing::s, kHeight};
}

void PropertyLocationBand::paintEvent(QPaintEvent*) {
    const ColorScheme& s = activeColorScheme();
    QPainter p(this);
    p.fillRect(rect(), underMouse() && isEnabled() ? s.surfaceContainerHighest : s.surfaceContainerHigh);
    const qreal dpr = devicePixelRatioF();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int y = (height() - kIcon) / 2;
    const int leading = rtl ? width() - spacing::l - kIcon : spacing::l;
    const int trailing = rtl ? spacing::l : width() - spacing::l - kIcon;
    p.drawPixmap(leading, y, Icons::pixmap(QStringLiteral("place"), kIcon, s.primary, dpr));
    p.drawPixmap(trailing, y, Icons::pixmap(QStringLiteral("unfold_more"), kIcon, s.onSurfaceVariant, dpr));
    const int textStart = spacing::l + kIcon + spacing::s;
    const QRect textArea(textStart, 0, width() - 2 * textStart, height());
    p.setLayoutDirection(layoutDirection());
    p.setFont(typeFont(TypeRole::labelLarge));
    p.setPen(s.onSurface);
    const QString shown = p.fontMetrics().elidedText(m_name, Qt::ElideRight, textArea.width());
    // Left is the leading edge: the painter mirrors it for right-to-left.
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace vd
