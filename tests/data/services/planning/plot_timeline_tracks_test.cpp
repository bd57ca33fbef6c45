/*
 * Checks how planning data turns into what the timeline draws: a bar for a plot, a warning when
 * planned crops find no plot in time, and the markers along the track. The helpers build entries
 * and plots from day offsets to one fixed date, so the expected values do not move with the real
 * clock. Table tests walk the edges of the bar and warning rules, and the later tests check the
 * resulting text, dates and order. The expected numbers share one scale, on which the full track
 * is 140 days.
 */
#include "data/services/planning/public/plot_timeline_tracks.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDate kToday(2026, 8, 1);

// The time is 09:00, so day counts have to come from dates: offset -3 lies 2 days and 15 hours
// before midnight of kToday, yet is expected as 3 days overdue.
QDateTime day(int offset) {
    return QDateTime(kToday.addDays(offset), QTime(9, 0));
}

// A std::nullopt in the list gives an occupant without an estimate, while an empty list gives an
// entry without occupants, which is a different input from having no entry.
PlotTimelineEntry entry(const QString& zone, std::vector<std::optional<int>> freeInDays, bool heat = false) {
    PlotTimelineEntry e{.zoneId = zone};
    for (const auto& d : freeInDays)
        e.occupants.push_back(PlotOccupant{.cropName = QStringLiteral("Bean"),
                                           .estimatedFreeDate = d ? std::optional(day(*d)) : std::nullopt,
                                           .heatStressed = heat});
    return e;
}

Zone plot(const QString& id) {
    Zone z;
    z.id = id;
    z.name = id;
    z.kind = ZoneKind::bed;
    return z;
}

TEST(PlotTimelineTracksTest, TrackOfEachRow) {
    struct Case {
        const char* name;
        std::optional<PlotTimelineEntry> entry;
        QStringList reserved;
        PlotTrackKind kind;
        double fraction;
        qint64 overdue;
    };
    // An occupied bar is the days until free divided by 140, held between 0.02 and 1: 1 day would
    // give about 0.007 and is raised to 0.02, and 200 days are cut to 1. For offsets 10, none and
    // 35 the latest known date counts, so 35 / 140 = 0.25.
    const Case cases[] = {
        {"reserved wins over active occupants", entry("a", {30}), {"Garlic"}, PlotTrackKind::reserved, 0, 0},
        {"occupants without estimates",
         entry("a", {std::nullopt, std::nullopt}),
         {},
         PlotTrackKind::timingUnknown,
         0,
         0},
        {"estimate three days ago", entry("a", {-3}), {}, PlotTrackKind::overdue, 0, 3},
        {"one day away is the minimum bar", entry("a", {1}), {}, PlotTrackKind::occupied, 0.02, 0},
        {"seventy days is half", entry("a", {70}), {}, PlotTrackKind::occupied, 0.5, 0},
        {"two hundred days fills the track", entry("a", {200}), {}, PlotTrackKind::occupied, 1.0, 0},
        {"latest occupant decides", entry("a", {10, std::nullopt, 35}), {}, PlotTrackKind::occupied, 0.25, 0},
        {"no entry is open", std::nullopt, {}, PlotTrackKind::open, 0, 0},
        {"an entry without occupants is open", entry("a", {}), {}, PlotTrackKind::open, 0, 0},
    };
    for (const auto& c : cases) {
        const auto t = PlotTimelineTracks::track(c.entry ? &*c.entry : nullptr, c.reserved, kToday);
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_NEAR(t.fraction, c.fraction, 1e-9) << c.name;
        EXPECT_EQ(t.overdueDays, c.overdue) << c.name;
    }
    const auto hot = entry("a", {20}, true);
    EXPECT_TRUE(PlotTimelineTracks::track(&hot, {}, kToday).heat);
}

TEST(PlotTimelineTracksTest, Crunch) {
    struct Case {
        const char* name;
        std::vector<std::optional<PlotTimelineEntry>> plots; // one per plot, none = no entry
        std::vector<int> windowEnds;
        bool crunch;
    };
    // The end day itself is too late: for a window ending on day 30, a plot free on day 30 does
    // not fit and one free on day 29 does. An occupant without an estimate blocks its plot when no
    // other occupant has a date.
    const Case cases[] = {
        {"window 150 days out is past the horizon", {entry("p0", {200})}, {150}, false},
        {"one empty plot means no crunch", {entry("p0", {200}), std::nullopt}, {30}, false},
        {"plot without occupants fits", {entry("p0", {200}), entry("p1", {})}, {30}, false},
        {"every plot busy past the end", {entry("p0", {40}), entry("p1", {30})}, {30}, true},
        {"a plot free before the end fits", {entry("p0", {40}), entry("p1", {29})}, {30}, false},
        {"unknown timing never fits", {entry("p0", {std::nullopt})}, {30}, true},
        {"no planned windows", {entry("p0", {40})}, {}, false},
    };
    for (const auto& c : cases) {
        PlotTimelineBoard board;
        for (std::size_t i = 0; i < c.plots.size(); ++i) {
            // The ids p0, p1 and so on must equal the zone ids used in the cases, since they tie
            // an entry to its plot.
            const QString id = QStringLiteral("p%1").arg(i);
            board.plots.push_back(plot(id));
            // A plot without an entry still stands on the board, which is what makes it count as
            // empty.
            if (c.plots[i])
                board.entries.push_back(*c.plots[i]);
        }
        for (int end : c.windowEnds)
            board.plannedWindows.push_back({QStringLiteral("Kale"), kToday, kToday.addDays(end)});
        EXPECT_EQ(PlotTimelineTracks::crunch(board, kToday).has_value(), c.crunch) << c.name;
    }
}

TEST(PlotTimelineTracksTest, CrunchNamesCropsPlotsAndTheLatestFreeDate) {
    PlotTimelineBoard board;
    board.plots = {plot("North"), plot("East")};
    board.entries = {entry("North", {50}), entry("East", {std::nullopt, 20})};
    board.plannedWindows = {{"Spinach", kToday, kToday.addDays(40)},
                            {"Kale", kToday, kToday.addDays(25)},
                            {"Kale", kToday, kToday.addDays(18)}};
    // East frees on day 20 (its untimed occupant aside), in time for the windows ending on days 25
    // and 40; only the one ending on day 18 finds no plot.
    const auto c = PlotTimelineTracks::crunch(board, kToday);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->closing, kToday.addDays(18));
    EXPECT_EQ(c->daysLeft, 18);
    EXPECT_EQ(c->crops, "Kale");
    // The names are expected in alphabetical order although the board lists North first.
    EXPECT_EQ(c->occupiedPlots, "East, North");
    EXPECT_EQ(c->latestFree, kToday.addDays(50));
}

TEST(PlotTimelineTracksTest, OverdueUrgentFrostAndMonths) {
    PlotTimelineBoard board;
    // Of the three entries one has a known date in the past; the future and the unknown one do not
    // count as overdue.
    board.entries = {entry("a", {-3}), entry("b", {5}), entry("c", {std::nullopt})};
    EXPECT_EQ(PlotTimelineTracks::overdueCount(board, kToday), 1);

    EXPECT_TRUE(PlotTimelineTracks::isUrgent({"Kale", kToday, kToday.addDays(21)}, kToday));
    EXPECT_FALSE(PlotTimelineTracks::isUrgent({"Kale", kToday, kToday.addDays(22)}, kToday));

    // The line exists from today up to, but not including, day 140; day 70 sits at 0.5.
    EXPECT_FALSE(PlotTimelineTracks::frostLineFraction(kToday.addDays(-1), kToday));
    EXPECT_FALSE(PlotTimelineTracks::frostLineFraction(kToday.addDays(140), kToday));
    EXPECT_FALSE(PlotTimelineTracks::frostLineFraction(std::nullopt, kToday));
    EXPECT_NEAR(*PlotTimelineTracks::frostLineFraction(kToday.addDays(70), kToday), 0.5, 1e-9);

    const auto months = PlotTimelineTracks::monthStarts(kToday);
    ASSERT_EQ(months.size(), 4u); // Sep, Oct, Nov, Dec before 19 Dec
    EXPECT_EQ(months.front(), QDate(2026, 9, 1));
    EXPECT_EQ(months.back(), QDate(2026, 12, 1));

    // Windows sort by their last day, so A on day 3 comes first; B and C share day 9 and come out
    // in input order, which here is also name order.
    const auto sorted = PlotTimelineTracks::sortedWindows({{"B", kToday, kToday.addDays(9)},
                                                           {"A", kToday, kToday.addDays(3)},
                                                           {"C", kToday, kToday.addDays(9)}});
    EXPECT_EQ(sorted[0].cropName, "A");
    EXPECT_EQ(sorted[1].cropName, "B");
    EXPECT_EQ(sorted[2].cropName, "C");
}

} // namespace
} // namespace vd
