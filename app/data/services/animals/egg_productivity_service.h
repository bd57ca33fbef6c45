#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace vd {

class GardenDatabase;

// This year's eggs against last year's, by month of the property's calendar.
struct EggProductivityReport {
    int year = 0;
    std::array<std::int64_t, 12> thisYearByMonth{};
    // None when no log falls in last year; so are the two totals below.
    std::optional<std::array<std::int64_t, 12>> lastYearByMonth{};
    std::int64_t totalThisYear = 0;
    // Last year up to and including the same month and day.
    std::optional<std::int64_t> lastYearToDate{};
    std::optional<std::int64_t> lastYearTotal{};
};

// Every egg log of a flock (per-bird, per-kind and whole-flock rows, stashes too) or of one bird.
class EggProductivityService {
public:
    explicit EggProductivityService(GardenDatabase& db)
        : m_db(db) {}

    EggProductivityReport forFlock(const QString& flockId);
    EggProductivityReport forBird(const QString& birdId);
    // Each bird's own report, for the birds of the flock with logs this year or last (one read).
    std::map<QString, EggProductivityReport> forBirdsOf(const QString& flockId);

private:
    EggProductivityReport forColumn(const QString& column, const QString& id);
    GardenDatabase& m_db;
};

} // namespace vd
