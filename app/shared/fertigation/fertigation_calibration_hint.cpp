#include "shared/fertigation/fertigation_calibration_hint.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/decimal_text.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

FertigationCalibrationHint::FertigationCalibrationHint(
    FertigationSetup setup, std::optional<FertigationRecommendation> recommendation,
    ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_setup(std::move(setup))
    , m_recommendation(std::move(recommendation))
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("fertigationCalibrationHint"));
    const auto& scheme = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::tertiaryContainer, radius::small);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    column->setSpacing(spacing::xs);
    m_text = typeLabel({}, TypeRole::bodySmall, scheme.onTertiaryContainer, this);
    m_text->setObjectName(QStringLiteral("calibrationText"));
    column->addWidget(m_text);
    m_adjust = textButton(t.fertigationHintAdjustDoseRateMatch(), this);
    m_adjust->setObjectName(QStringLiteral("calibrationAdjust"));
    setCompact(m_adjust);
    column->addWidget(m_adjust, 0, startAlignment());
    connect(m_adjust, &QPushButton::clicked, this, &FertigationCalibrationHint::adjust);
    hide();
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && !profile.hasError() && profile.value()
                      ? UnitSystem(profile.value()->units)
                      : std::nullopt;
        if (m_advice)
            m_text->setText(hintText(*m_advice, m_units));
    });
    refresh();
}

void FertigationCalibrationHint::refresh() {
    m_advice.reset();
    const auto recommended = m_recommendation ? m_recommendation->doseCups : std::nullopt;
    // Only a set-up the hint could ever show for is read.
    if (!m_ref.hasContainer() || !recommended || *recommended <= 0 || !m_setup.coverageSqft ||
        *m_setup.coverageSqft <= 0) {
        hide();
        return;
    }
    const auto fertilizer = m_ref.read(faceProvider<FertilizerApi>());
    whenAnswered(
        this, fertilizer->recentRefillCups(m_setup.id),
        [this, recommended](const std::vector<double>& cups) {
            m_advice = FertigationCalibration::calibrationAdvice(m_setup, recommended, cups);
            if (m_advice)
                m_text->setText(hintText(*m_advice, m_units));
            setVisible(m_advice.has_value());
        },
        // Unreadable refills count as none: the hint stays away.
        [this](const Failure&) { hide(); });
}

QString FertigationCalibrationHint::hintText(const CalibrationAdvice& advice, UnitSystem units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (units == Units::metric)
        return t.fertigationHintAveragedMl(
            advice.count, DecimalText::fixed(advice.averageCups * unit_factors::cupToMl, 0),
            DecimalText::fixed(advice.recommendedCups * unit_factors::cupToMl, 0));
    return t.fertigationHintAveragedCups(advice.count, DecimalText::fixed(advice.averageCups, 1),
                                         DecimalText::fixed(advice.recommendedCups, 1));
}

void FertigationCalibrationHint::adjust() {
    if (!m_advice || !m_ref.hasContainer())
        return;
    const auto fertilizer = m_ref.read(faceProvider<FertilizerApi>());
    m_adjust->setEnabled(false); // one write per press
    const auto answered = [this](bool written) {
        m_adjust->setEnabled(true);
        showSnackBarNow(SnackBarMessenger::root(),
                        written ? AppLocalizations::ofOrTemplate().fertigationHintDoseRateUpdatedMatch()
                                : AppLocalizations::ofOrTemplate().fertigationHintCouldntUpdateDoseRate());
        if (written)
            Q_EMIT doseRateUpdated();
    };
    whenAnswered(this, fertilizer->matchDoseToActuals(m_setup, m_advice->averageCups), answered,
                 [answered](const Failure& failure) {
                     CrashLog::instance().log(QStringLiteral("Dose rate could not be updated"),
                                              failure.errorText);
                     answered(false);
                 });
}

} // namespace vd
