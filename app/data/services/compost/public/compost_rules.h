#pragma once

#include "data/enums.h"
#include "data/services/compost/public/compost_bins_row.h"
#include "data/services/compost/public/compost_events_row.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace vd {

struct NewCompostBin {
    QString name;
    CompostMethod method = CompostMethod::standardPile;
    QDateTime startedAt;
    std::optional<QString> notes;
};

// What the bin menu offers, in its order.
enum class CompostMenuChoice { startCuring, markFinished, archive, remove };

// The quick logs a bin takes, in their order.
enum class CompostQuickLog { turned, watered, addedBrowns, addedGreens, temperatureCheck };

// What a bin offers in each status and method, and the readings it accepts: the same rules for the
// screens that offer the work and the service that refuses what is not offered.
struct CompostRules {
    // The status a choice leads to from `status`, or none when the choice is not offered there.
    static std::optional<CompostStatus> statusAfter(CompostStatus status, CompostMenuChoice choice);
    static std::vector<CompostMenuChoice> menuFor(CompostStatus status);
    static std::vector<CompostQuickLog> quickLogsFor(CompostMethod method, CompostStatus status);
    static CompostEventType eventOf(CompostQuickLog work);

    // Readings a pile can really have, in °F.
    static constexpr double kLowestTempF = -40;
    static constexpr double kHighestTempF = 200;
    static bool isAcceptedTempF(double tempF);
};

// Whole calendar days from `from` to `to` in the zone's calendar: a turn at 23:30 yesterday is one
// day old at 00:30 today.
int compostCalendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& zone);

// How fresh a bin's work is: per metric, when it was last done and whether it is overdue.
struct CompostMetric {
    enum class Tone { none, ok, overdue };
    std::optional<QDateTime> at;
    std::optional<double> tempF; // temperature metric: the latest reading
    int days = 0;                // calendar days since `at`
    Tone tone = Tone::none;
};

struct CompostFreshness {
    std::optional<CompostMetric> turned; // not for worm bins
    CompostMetric watered;
    std::optional<CompostMetric> temperature; // hot piles only
};

CompostFreshness compostFreshness(const CompostBin& bin, const std::vector<CompostEvent>& newestFirst,
                                  const QDateTime& now, const QTimeZone& zone);

} // namespace vd
