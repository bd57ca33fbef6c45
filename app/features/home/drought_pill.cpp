/*
 * Shows a drought level as a tinted pill with an icon and a label. The constructor lays out empty
 * parts; setLevel then fills in tint, icon and text together, taking colours and wording from the
 * helpers below it.
 */
#include "features/home/drought_pill.h"
#include "l10n/app_localizations.h"

#include "data/enums/enum_support.h"
#include "data/services/irrigation/public/irrigation_drought_multiplier.h"
#include "shared/accent_hues.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace vd {

DroughtPill::DroughtPill(QWidget* parent)
    : RoundedBox({}, 0, parent) {
    setObjectName(QStringLiteral("droughtPill"));
    setPill(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(14, 14);
    row->addWidget(m_icon);
    m_text = typeLabel(QString(), TypeRole::labelMedium, {}, this, true);
    m_text->setObjectName(QStringLiteral("droughtPillText"));
    // This is a local copy, so the heavier weight takes effect only through setFont.
    QFont font = m_text->font();
    font.setWeight(QFont::DemiBold);
    m_text->setFont(font);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void DroughtPill::setLevel(DroughtLevel level, bool upliftApplied) {
    // Dark mode is read once per call, so after a theme switch the colour picked here stays until
    // setLevel runs again.
    const QColor color = textColor(level, activeColorScheme().dark);
    setTint(fill(level));
    m_icon->setPixmap(Icons::pixmap(QStringLiteral("local_fire_department"), 14, color, devicePixelRatioF()));
    setLabelColor(m_text, color);
    m_text->setText(text(level, upliftApplied));
}

QString DroughtPill::text(DroughtLevel level, bool upliftApplied) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Rounding matters: a multiplier of 1.2 gives about 19.999999 in floating point, which a bare
    // cast would cut to 19 instead of 20.
    const int pct = static_cast<int>(std::lround((irrigationDroughtMultiplier(level) - 1.0) * 100));
    const QString base =
        DroughtLevelLabel::shortLabel(level) + QStringLiteral(" · ") + DroughtLevelLabel::label(level);
    // A multiplier of 1.004 rounds to 0 percent, so the plain label is returned, as it is when the
    // uplift was not applied.
    if (pct < 1 || !upliftApplied)
        return base;
    return t.dashboardBasePctApplied(base, pct);
}

QColor DroughtPill::fill(DroughtLevel level) {
    return droughtScaleFill(enumIndex(level));
}

QColor DroughtPill::textColor(DroughtLevel level, bool dark) {
    return droughtScaleText(enumIndex(level), dark);
}

} // namespace vd
