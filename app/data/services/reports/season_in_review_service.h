#pragma once

#include "data/services/reports/public/season_in_review_data.h"
#include "data/sql_value.h"

#include <QDate>
#include <cstdint>
#include <functional>

namespace vd {

class GardenDatabase;

// Gathers one calendar year of the whole record, every location: plantings, hives, eggs,
// livestock, weather, journal and the year's counts. The year is the property's calendar (dates
// are kept at the property's noon). Every read runs inside one transaction, so a write that lands
// meanwhile is seen by all of the summaries or by none.
class SeasonInReviewService {
public:
    explicit SeasonInReviewService(GardenDatabase& db)
        : m_db(db) {}

    // Throws the database's error; nothing partial comes back. `firstPage`, when given, is handed
    // the year's domains and weather as soon as they are read, in the same transaction (the
    // journal and the counts still empty): the page atop the review shows them.
    SeasonInReviewData build(int year, const std::function<void(const SeasonInReviewData&)>& firstPage = {});

    // Called between the summaries (tests: a write from elsewhere in the middle of a build).
    void setBetweenSteps(std::function<void()> hook) { m_betweenSteps = std::move(hook); }

    // The days the eggs per day are spread over: the whole year once it is over, the days so far
    // (today included) while it runs; from the first egg log on when that came later in the year
    // (the days before it were not logged, not days without eggs).
    static int eggDays(int year, const QDate& today, const QDate& firstLog = {});
    // Whole days from the last spring frost to the first fall frost, by the calendar; a fall date
    // on or before the spring date is the next year's (a season across the new year, south of
    // the equator).
    static int growingSeasonDays(const QDate& lastSpring, const QDate& firstFall);
    // The body's first 120 characters and "…" when longer; none for an empty body.
    static std::optional<QString> excerptOf(const QString& body);

    struct Window {
        std::int64_t start; // 1 January 00:00:00 on the property's calendar
        std::int64_t end;   // 31 December 23:59:59, included
    };
    static Window windowOf(int year);

private:
    void step();
    std::optional<GardenSummary> gardenSummary(int year, const Window& w);
    std::optional<BeeSummary> beeSummary(const Window& w);
    std::optional<FlockSummary> flockSummary(int year, const Window& w);
    std::optional<LivestockSummary> livestockSummary(const Window& w);
    WeatherHighlights weatherHighlights(const Window& w);
    JournalSummary journalSummary(const Window& w);
    // `journalEntries`: the year's entries as the journal's summary counted them, in the same read.
    AtAGlance atAGlance(const Window& w, int journalEntries);
    int count(const QString& sql, const SqlValues& binds);

    GardenDatabase& m_db;
    std::function<void()> m_betweenSteps;
};

} // namespace vd
