#include "data/services/planning/plot_timeline_board_service.h"

#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// An archive address where nothing listens any more: every request is refused.
HttpClient refusingClient() {
    QString url;
    {
        test::LocalHttpServer server;
        url = server.url().toString();
    }
    return HttpClient(HttpClientOptions{.service = QStringLiteral("timelineBoardTestArchive"),
                                        .defaultBaseUrl = url + QStringLiteral("/v1"),
                                        .connectTimeoutMs = 2000,
                                        .receiveTimeoutMs = 2000,
                                        .deadlineMs = 4000});
}

TEST(PlotTimelineBoardTest, ReadsThePlacesGrowingPlotsAndHasNoFrostLineWhenTheArchiveRefuses) {
    FrostDateService::clearCaches();
    ScopedClock clock(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    test::TempDatabase file;
    auto& db = file.db();
    test::addPlanningPlace(db, QStringLiteral("away"), 1'600'000'000);
    test::addPlanningPlace(db);
    db.execute(QStringLiteral("UPDATE user_profile SET latitude = 52.5, longitude = 13.4"));
    test::addPlanningPlot(db, "bed", "Bed", ZoneKind::bed);
    test::addPlanningPlot(db, "row", "Row", ZoneKind::row);
    test::addPlanningPlot(db, "orchard", "Orchard", ZoneKind::orchard);
    // The create form's plain "Plot" kind is grown in too.
    test::addPlanningPlot(db, "plot", "Plot 1", ZoneKind::other);
    test::addPlanningPlot(db, "far", "Far bed", ZoneKind::bed, QStringLiteral("away"));
    test::addPlanCrop(db, {.id = "garlic", .name = "Garlic", .family = RotationFamily::alliaceae});
    test::addPlantingIn(db, {.id = "g1", .varietyId = "garlic-unspec", .status = PlantingStatus::planned},
                        {"bed"});
    test::addPlantingIn(db, {.id = "g2", .varietyId = "garlic-unspec", .status = PlantingStatus::planned},
                        {"bed"});

    const HttpClient archive = refusingClient();
    const FrostDateService climate(archive, archive);
    const auto board = PlotTimelineBoardService(db, climate).load();
    QStringList ids;
    for (const auto& p : board.plots)
        ids << p.id;
    EXPECT_EQ(ids.join(','), "bed,plot,row");
    EXPECT_FALSE(board.frostLine);
    EXPECT_EQ(board.reservedIn("bed").join(','), "Garlic,Garlic");
    EXPECT_TRUE(board.reservedIn("row").isEmpty());
    // No frost dates to date a window: the planned crops still wait, undated.
    EXPECT_TRUE(board.plannedWindows.empty());
    EXPECT_EQ(board.unscheduledCrops.join(','), "Garlic,Garlic");
    FrostDateService::clearCaches();
}

} // namespace
} // namespace vd
