/*
 * Estimates a draft's weekly water from its flow and schedule; every 2 days counts as 3.5 days a
 * week.
 */
#include "data/services/irrigation/public/fertigation_draft.h"

namespace vd {

double FertigationDraft::daysPerWeek() const {
    if (mode == IrrigationFrequencyMode::everyNDays)
        return frequency > 0 ? 7.0 / frequency : 0.0;
    return frequency;
}

double FertigationDraft::weeklyGallons() const {
    return flowGph * (minutesPerRun / 60.0) * runsPerDay * daysPerWeek();
}

} // namespace vd
