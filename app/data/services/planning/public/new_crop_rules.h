#pragma once

#include "data/services/planning/public/season_plan.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// How a crop the user adds is started and when it is sown, as the new-crop form asks it.
struct NewCropAnswers {
    enum class Start { directSow, startIndoors };
    enum class Timing { lastFrost, firstFrost, months };

    QString name{};
    PlantUse plantUse = PlantUse::vegetable;
    Start start = Start::directSow;
    Timing timing = Timing::lastFrost;
    // One pair for both frost timings, so switching between them keeps the numbers.
    QString minWeeks{};
    QString maxWeeks{};
    bool beforeLastFrost = true;
    int fromMonth = 4; // 1 … 12
    int toMonth = 5;
    QString daysToMaturity{};
};

// Why the answers cannot make a crop ("Enter a crop name."), or none when they can.
std::optional<QString> newCropProblem(const NewCropAnswers& answers);

// The sowing rule, a transplant rule when started indoors, and a harvest rule when the days to
// maturity are a whole number above 0. Call it only for answers without a problem.
std::vector<NewCropRule> newCropRules(const NewCropAnswers& answers);
NewCrop newCropFrom(const NewCropAnswers& answers);

// "Jan" … "Dec" for 1 … 12.
QString shortMonthName(int month);

} // namespace vd
