/*
 * Checks how plant losses are counted by cause and listed one by one. Losses come from two
 * sources: plantings archived as a whole, and loss events that take some plants from a planting.
 * The fixture writes both kinds of row, then the tests ask for totals or for the entries behind a
 * total, by time window, place and whether the crop is perennial. The present is passed in
 * explicitly, so the window edges do not move.
 */
#include "data/services/insights/causes_of_death_service.h"

#include "data/tables/planting_loss_events_table.h"
#include "platform/clock.h"
#include "support/catalogue_rows.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Twelve months back from here is mid-June 2025, which puts anything 400 days old outside the
// window.
const QDateTime kDeathNow(QDate(2026, 6, 15), QTime(10, 0));

// Sets up two places and two crops, tomato as the annual and apple as the perennial, with
// varieties for each.
class CausesOfDeathTest : public ::testing::Test {
protected:
    CausesOfDeathTest() {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("a"));
        addProperty(db(), QStringLiteral("b"), 10);
        addCrop(db(),
                {.id = QStringLiteral("tomato"), .name = QStringLiteral("tomato"), .withTemplate = false});
        addCrop(db(),
                {.id = QStringLiteral("apple"), .name = QStringLiteral("apple"), .withTemplate = false});
        // The perennial flag is set afterwards by an update. It decides which of the two groups a
        // loss falls in, so without it the apple rows would join the tomatoes.
        db().crops().update(CropsCompanion{.isPerennial = true}, QStringLiteral("\"id\" = ?"),
                            {QStringLiteral("apple")});
        // A variety named "Unspecified" is left out of labels: its plantings read "Tomato" and not
        // "Unspecified Tomato".
        addVariety(db(), {.id = QStringLiteral("tomato-any"),
                          .cropId = QStringLiteral("tomato"),
                          .name = QStringLiteral("Unspecified")});
        addVariety(db(), {.id = QStringLiteral("cherokee"),
                          .cropId = QStringLiteral("tomato"),
                          .name = QStringLiteral("cherokee purple")});
        addVariety(db(), {.id = QStringLiteral("gala"),
                          .cropId = QStringLiteral("apple"),
                          .name = QStringLiteral("gala")});
    }

    GardenDatabase& db() { return m_temp.db(); }

    // Stores a planting lost or finished as a whole. The default start of April 2025 is more than
    // twelve months before the fixed present, so a planting without an archive time needs a later
    // start to fall inside the yearly window.
    void archived(const QString& id, const QString& variety, ArchivedReason reason,
                  std::optional<QDateTime> at, std::optional<QString> place = QStringLiteral("a"),
                  QDateTime started = QDateTime(QDate(2025, 4, 1), QTime(12, 0))) {
        addPlantRow(db(), {.id = id,
                           .varietyId = variety,
                           .propertyId = place,
                           .status = PlantingStatus::archived,
                           .started = started});
        PlantingsCompanion change{.archivedReason = reason};
        // Without a time the column is not touched, which leaves a planting that is archived at no
        // known moment.
        if (at)
            change.archivedAt = *at;
        db().plantings().update(change, QStringLiteral("\"id\" = ?"), {id});
    }
    // A planting still growing; it adds nothing to the totals until a loss event refers to it.
    void active(const QString& id, const QString& variety,
                std::optional<QString> place = QStringLiteral("a")) {
        addPlantRow(db(), {.id = id, .varietyId = variety, .propertyId = place});
    }
    // Records that part of a planting was lost. The quantity is the number of plants, and the
    // planting itself keeps its status.
    void loss(const QString& id, const QString& planting, ArchivedReason reason, int quantity,
              const QDateTime& at) {
        db().plantingLossEvents().insert(PlantingLossEventsCompanion{
            .id = id, .plantingId = planting, .occurredAt = at, .quantity = quantity, .reason = reason});
    }
    // A scope of nullopt means all places.
    std::vector<CauseOfDeathCount> causes(DeathWindow w, std::optional<QString> scope = std::nullopt) {
        return CausesOfDeathService(db()).causes(w, scope, kDeathNow);
    }

    TempDatabase m_temp;
    ScopedClock m_clock{kDeathNow};
};

// Of the six rows below, two are deaths in any window and one of those lies in the last twelve
// months. The undated one counts because its start, ten days ago, stands in for the missing
// archive time.
TEST_F(CausesOfDeathTest, WindowsStartDatesAndNonDeathReasons) {
    archived(QStringLiteral("old-cold"), QStringLiteral("cherokee"), ArchivedReason::killedByCold,
             kDeathNow.addDays(-400));
    // No archive time: judged by its start date.
    archived(QStringLiteral("died"), QStringLiteral("cherokee"), ArchivedReason::died, std::nullopt,
             QStringLiteral("a"), kDeathNow.addDays(-10));
    // Harvested out, sold and removed are reasons to end a planting but not causes of death,
    // whether they sit on the planting or, as with the last row, on a loss event.
    archived(QStringLiteral("harvested"), QStringLiteral("cherokee"), ArchivedReason::harvestedOut,
             kDeathNow);
    archived(QStringLiteral("sold"), QStringLiteral("cherokee"), ArchivedReason::sold, kDeathNow);
    active(QStringLiteral("growing"), QStringLiteral("cherokee"));
    loss(QStringLiteral("e-removed"), QStringLiteral("growing"), ArchivedReason::removed, 2, kDeathNow);

    const auto year = causes(DeathWindow::last12Months);
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0], (CauseOfDeathCount{ArchivedReason::died, 1, false}));
    const auto all = causes(DeathWindow::allTime);
    // The wider window brings back the loss of 400 days ago.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].cause, ArchivedReason::killedByCold); // equal counts: first met first
    EXPECT_EQ(all[1].cause, ArchivedReason::died);
}

// A planting lost as a whole counts as 1 and a loss event counts by its quantity, so pests come to
// 1 + 3 = 4.
TEST_F(CausesOfDeathTest, PartialAndWholeLossesAddUpAndSplitByPerennial) {
    archived(QStringLiteral("whole"), QStringLiteral("cherokee"), ArchivedReason::killedByPests,
             kDeathNow.addDays(-3));
    active(QStringLiteral("growing"), QStringLiteral("tomato-any"));
    loss(QStringLiteral("e1"), QStringLiteral("growing"), ArchivedReason::killedByPests, 3,
         kDeathNow.addDays(-2));
    // Same cause on an annual and on a tree: these stay two entries of 1 and are not merged into
    // one of 2.
    archived(QStringLiteral("heat-annual"), QStringLiteral("cherokee"), ArchivedReason::killedByHeat,
             kDeathNow);
    archived(QStringLiteral("heat-tree"), QStringLiteral("gala"), ArchivedReason::killedByHeat, kDeathNow);

    const auto list = causes(DeathWindow::last12Months);
    ASSERT_EQ(list.size(), 3u);
    // The highest count comes first, and the two heat entries tie.
    EXPECT_EQ(list[0], (CauseOfDeathCount{ArchivedReason::killedByPests, 4, false}));
    EXPECT_EQ(list[1], (CauseOfDeathCount{ArchivedReason::killedByHeat, 1, false}));
    EXPECT_EQ(list[2], (CauseOfDeathCount{ArchivedReason::killedByHeat, 1, true}));
}

// A planting without a place cannot be assigned to another one, so it shows up under every scope
// instead of vanishing from all of them.
TEST_F(CausesOfDeathTest, ScopeKeepsItsPlaceAndThePlantingsOfNone) {
    active(QStringLiteral("in-b"), QStringLiteral("cherokee"), QStringLiteral("b"));
    active(QStringLiteral("nowhere"), QStringLiteral("cherokee"), std::nullopt);
    // Five plants at "b" would lead the list for "a" if the scope let them through.
    loss(QStringLiteral("eb"), QStringLiteral("in-b"), ArchivedReason::killedByAnimals, 5, kDeathNow);
    loss(QStringLiteral("en"), QStringLiteral("nowhere"), ArchivedReason::killedByDisease, 2, kDeathNow);
    archived(QStringLiteral("a-cold"), QStringLiteral("cherokee"), ArchivedReason::killedByCold, kDeathNow);

    const auto a = causes(DeathWindow::allTime, QStringLiteral("a"));
    ASSERT_EQ(a.size(), 2u);
    // Disease with 2 comes before cold with 1, although its planting has no place.
    EXPECT_EQ(a[0].cause, ArchivedReason::killedByDisease);
    EXPECT_EQ(a[1].cause, ArchivedReason::killedByCold);
    EXPECT_EQ(causes(DeathWindow::allTime).size(), 3u);
}

// The entries behind one total: the same cause, perennial flag and window have to select the same
// losses as the count does.
TEST_F(CausesOfDeathTest, DrillDownLabelsGroupsAndDates) {
    archived(QStringLiteral("w"), QStringLiteral("tomato-any"), ArchivedReason::killedByCold,
             kDeathNow.addDays(-5));
    active(QStringLiteral("p"), QStringLiteral("cherokee"));
    loss(QStringLiteral("e"), QStringLiteral("p"), ArchivedReason::killedByCold, 1, kDeathNow.addDays(-1));
    archived(QStringLiteral("tree"), QStringLiteral("gala"), ArchivedReason::killedByCold,
             kDeathNow.addDays(-2));
    archived(QStringLiteral("old"), QStringLiteral("cherokee"), ArchivedReason::killedByCold,
             kDeathNow.addDays(-400));

    CausesOfDeathService service(db());
    // Four losses share this cause. The tree is perennial and the old one lies outside the window,
    // which leaves the event of yesterday and the planting of five days ago.
    const auto annual = service.deathsFor({ArchivedReason::killedByCold, false, DeathWindow::last12Months},
                                          std::nullopt, kDeathNow);
    ASSERT_EQ(annual.size(), 2u);
    // The label is variety, then crop, with the first letter of each name raised: "cherokee
    // purple" and "tomato" give "Cherokee purple Tomato".
    EXPECT_EQ(annual[0].label, QStringLiteral("Cherokee purple Tomato"));
    // Partial marks an entry that comes from a loss event, as opposed to a planting lost as a
    // whole.
    EXPECT_TRUE(annual[0].partial);
    EXPECT_EQ(annual[0].quantity, 1);
    EXPECT_EQ(annual[1].label, QStringLiteral("Tomato"));
    EXPECT_FALSE(annual[1].partial);
    // For a whole planting the date is its archive time.
    EXPECT_EQ(annual[1].date, kDeathNow.addDays(-5));
    const auto perennial = service.deathsFor({ArchivedReason::killedByCold, true, DeathWindow::last12Months},
                                             std::nullopt, kDeathNow);
    ASSERT_EQ(perennial.size(), 1u);
    EXPECT_EQ(perennial[0].plantingId, QStringLiteral("tree"));
    // Without the time limit the loss of 400 days ago joins the two above.
    EXPECT_EQ(
        service
            .deathsFor({ArchivedReason::killedByCold, false, DeathWindow::allTime}, std::nullopt, kDeathNow)
            .size(),
        3u);
    EXPECT_TRUE(
        service.deathsFor({ArchivedReason::sold, false, DeathWindow::allTime}, std::nullopt, kDeathNow)
            .empty());
}

// Far more plantings than SQLite binds variables: nothing is bound per id.
TEST_F(CausesOfDeathTest, FortyThousandLossesOnFortyThousandPlantings) {
    // Above 32,766, SQLite's usual default limit for bound variables, so a query with one
    // placeholder per planting would fail here.
    constexpr int kCount = 40'000;
    // One transaction for all inserts; a commit for each row would dominate the running time.
    db().transaction([&] {
        for (int i = 0; i < kCount; ++i) {
            const QString id = QStringLiteral("p%1").arg(i);
            // Even numbers are annual and odd ones perennial, so each group gets 20,000.
            active(id, i % 2 ? QStringLiteral("gala") : QStringLiteral("cherokee"));
            loss(QStringLiteral("e%1").arg(i), id, ArchivedReason::killedByDrought, 1, kDeathNow.addDays(-1));
        }
    });
    QElapsedTimer timer;
    timer.start();
    const auto list = causes(DeathWindow::last12Months, QStringLiteral("a"));
    const qint64 ms = timer.elapsed();
    ASSERT_EQ(list.size(), 2u);
    // Checks the sum, so no loss is missing or counted twice across the two groups.
    EXPECT_EQ(list[0].count + list[1].count, kCount);
    const auto entries = CausesOfDeathService(db()).deathsFor(
        {ArchivedReason::killedByDrought, true, DeathWindow::allTime}, QStringLiteral("a"), kDeathNow);
    EXPECT_EQ(entries.size(), std::size_t(kCount / 2));
    // The time goes into the test report for comparison between runs. No limit is asserted, so a
    // slow machine does not fail the test.
    RecordProperty("causes_ms", int(ms));
}

} // namespace
} // namespace vd
