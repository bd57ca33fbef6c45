#include "features/plants/plots/single_plant_loss_steps.h"

#include "features/plants/plant_labels.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace vd {

SinglePlantLossSteps::SinglePlantLossSteps(std::int64_t count,
                                           std::optional<std::vector<ArchivedReason>> preset)
    : m_count(std::max<std::int64_t>(count, 1))
    , m_preset(std::move(preset))
    , m_step(m_count > 1 ? Step::quantity : (m_preset ? Step::reason : Step::category))
    , m_partial(std::clamp<std::int64_t>((m_count + 1) / 2, 1, m_count)) {
    if (m_preset)
        m_reasons = *m_preset;
}

QString SinglePlantLossSteps::reasonTitle() const {
    const auto& t = AppLocalizations::ofOrTemplate();
    return m_reasons == deathReasons() ? t.plantsCauseDeath() : t.plantsWhyArchivePlant();
}

void SinglePlantLossSteps::all() {
    m_chosen = m_count;
    moveOn();
}

void SinglePlantLossSteps::stepPartial(int delta) {
    m_partial = std::clamp<std::int64_t>(m_partial + delta, 1, m_count);
}

void SinglePlantLossSteps::confirmPartial() {
    m_chosen = m_partial;
    moveOn();
}

void SinglePlantLossSteps::moveOn() {
    if (m_preset) {
        m_reasons = *m_preset;
        m_step = Step::reason;
    } else {
        m_step = Step::category;
    }
}

void SinglePlantLossSteps::showDeathCauses() {
    m_reasons = deathReasons();
    m_step = Step::reason;
}

void SinglePlantLossSteps::showArchiveReasons() {
    m_reasons = otherArchiveReasons();
    m_step = Step::reason;
}

void SinglePlantLossSteps::back() {
    if (m_step == Step::reason && !m_preset) {
        m_step = Step::category;
    } else if (m_count > 1) {
        m_step = Step::quantity;
        m_chosen.reset();
    }
}

LossAnswer SinglePlantLossSteps::pick(ArchivedReason reason) const {
    return {m_chosen.value_or(m_count), reason};
}

} // namespace vd
