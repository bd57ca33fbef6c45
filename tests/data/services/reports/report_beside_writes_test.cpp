#include "data/helpers/property_time_zone.h"
#include "data/services/animals/poultry_mutator.h"
#include "data/services/reports/egg_production_report_service.h"
#include "platform/clock.h"
#include "support/poultry_rows.h"
#include "support/temp_database.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kBesideNow(QDate(2026, 5, 20), QTime(10, 0));

struct DayFigures {
    std::int64_t chicken = 0;
    std::int64_t duck = 0;
    std::int64_t month = 0;
};

DayFigures figuresOf(const EggProductionReportData& r) {
    DayFigures f;
    if (const auto day = r.dailyByKind.find(kBesideNow.date()); day != r.dailyByKind.end()) {
        if (const auto c = day->second.find(PoultryKind::chicken); c != day->second.end())
            f.chicken = c->second;
        if (const auto d = day->second.find(PoultryKind::duck); d != day->second.end())
            f.duck = d->second;
    }
    for (const auto& year : r.yearTotals)
        if (year.year == kBesideNow.date().year())
            f.month = year.monthly[std::size_t(kBesideNow.date().month() - 1)];
    return f;
}

// The egg report read over and over on one thread while another logs eggs through the service the
// egg form saves with, on the same file: every report holds whole saves only (each logs one
// chicken egg and two duck eggs), never fewer eggs than the one before, and the last holds them all.
TEST(ReportBesideWrites, AReportReadWhileEggsAreLoggedHoldsWholeSaves) {
    PropertyTimeZone::clear();
    TempDatabase temp;
    ScopedClock clock(kBesideNow);
    addLayersWithEggReminders(temp.db(), kBesideNow);
    const auto readerDb = temp.another();

    constexpr int kSaves = 60;
    std::atomic<bool> writing{true};
    std::vector<DayFigures> seen;
    std::string readError;
    std::thread reader([&] {
        try {
            do
                seen.push_back(figuresOf(
                    EggProductionReportService(*readerDb).build(std::nullopt, QStringLiteral("home"))));
            while (writing.load());
        } catch (const std::exception& e) {
            readError = e.what();
        }
    });
    PoultryMutator form(temp.db());
    for (int i = 0; i < kSaves; ++i)
        form.logEggs({.flockId = QStringLiteral("f1"),
                      .day = kBesideNow.date(),
                      .perKind = {{PoultryKind::chicken, 1}, {PoultryKind::duck, 2}}});
    writing = false;
    reader.join();

    EXPECT_EQ(readError, "");
    EXPECT_FALSE(seen.empty());
    std::int64_t before = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const DayFigures& f = seen[i];
        ASSERT_EQ(f.duck, 2 * f.chicken) << "read " << i;
        ASSERT_EQ(f.month, f.chicken + f.duck) << "read " << i;
        ASSERT_GE(f.chicken, before) << "read " << i;
        ASSERT_LE(f.chicken, kSaves) << "read " << i;
        before = f.chicken;
    }
    const DayFigures last =
        figuresOf(EggProductionReportService(*readerDb).build(std::nullopt, QStringLiteral("home")));
    EXPECT_EQ(last.chicken, kSaves);
    EXPECT_EQ(last.duck, 2 * kSaves);
    EXPECT_EQ(last.month, 3 * kSaves);
}

} // namespace
} // namespace vd
