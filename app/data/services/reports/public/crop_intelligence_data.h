#pragma once

#include "data/rows/zones_row.h"
#include "data/services/reports/public/planting_with_context.h"
#include "data/services/settings/public/frost_dates_row.h"
#include "data/services/soil/public/soil_tests_row.h"

#include <array>
#include <optional>
#include <vector>

namespace vd {

// The weather of one calendar month of the report year.
struct MonthlyWeather {
    int month = 1;
    std::optional<double> minTempF{};
    std::optional<double> maxTempF{};
    double rainIn = 0; // per day the largest "today" reading, added up
    int frostDays = 0; // days with a reading at or below 32 °F
    int hotDays = 0;   // days with a reading at or above 95 °F
    int sampleCount = 0;
};

// Fertiliser put on the report's plantings in one calendar month.
struct FertilizerMonthly {
    double lbN = 0;
    int applications = 0;
};

// The plantings in the ground some time in the report year, counted.
struct CropYearCounts {
    int inGround = 0;
    int started = 0;  // started in the year; the others were carried over
    int active = 0;   // not archived (planned ones count)
    int archived = 0; // whatever the reason
    int deaths = 0;   // archived for a reason that is not a harvest or a removal, or for none
    int charted = 0;  // of herbaceous crops: those the status chart counts
    int rated = 0;
    std::array<int, 5> scoreCounts{}; // how many were rated 1 (struggled) … 5 (thrived)
    std::optional<double> avgScore{}; // the mean score of the rated ones

    int carriedOver() const { return inGround - started; }
};

// One month of the status chart's plantings, counted at the month's last second on the local clock
// or at the report's `now`, whichever comes first: those started by then, of which `closed` were
// archived by then with a time, `harvested` of them for a harvest or a removal.
struct CropMonthTally {
    int counted = 0;
    int closed = 0;
    int harvested = 0;
};

// Everything the crop intelligence report shows for one year but its lists of plantings, which are
// read a window at a time (ReportsApi::cropReportRows); never changed once built.
// What only the Soil & Inputs and Weather tabs show: read after the Season tab's figures.
struct CropReportDetails {
    std::vector<Zone> plots{};
    std::vector<SoilTest> soilTests{}; // oldest completion first
    std::array<FertilizerMonthly, 12> fertilizerByMonth{};
    std::array<MonthlyWeather, 12> weatherByMonth{};
    std::optional<FrostDate> frostDates{};
};

struct CropIntelligenceData {
    int year = 0;
    std::optional<QString> propertyId{}; // the scope it covers; none: every place
    QDateTime now{};                     // when it was built: the current month is measured to it
    CropYearCounts counts{};
    std::array<CropMonthTally, 12> months{}; // January first
    // The rated plantings, best first / worst first (ties oldest start first), at most five each.
    std::vector<PlantingWithContext> topPerformers{};
    std::vector<PlantingWithContext> bottomPerformers{};
    std::vector<Zone> plots{};
    std::vector<SoilTest> soilTests{}; // oldest completion first
    std::array<FertilizerMonthly, 12> fertilizerByMonth{};
    std::array<MonthlyWeather, 12> weatherByMonth{};
    std::optional<FrostDate> frostDates{};
    int seasonStartMonth = 1;
    int seasonEndMonth = 12;

    bool hasPlantings() const { return counts.inGround > 0; }
    void setDetails(CropReportDetails details);
    bool hasFertData() const;
    bool hasWeather() const;
};

} // namespace vd
