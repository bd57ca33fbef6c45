#pragma once

#include "data/enums.h"
#include "data/tables/compost_bins_table.h"
#include "data/tables/compost_events_table.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

// Compost bins and their dated work. Every write is one transaction; a failure throws and leaves
// nothing of the write behind.
class CompostService {
public:
    using UuidSource = std::function<QString()>;
    explicit CompostService(GardenDatabase& db, UuidSource newId = {});

    // Every bin, active first, then archived, curing and finished (the names' text order), the
    // earliest start first within each.
    std::vector<CompostBin> bins();
    // The bin's events, newest first.
    std::vector<CompostEvent> events(const QString& binId);

    // A new active bin of the user, at the active place. The trimmed name must not be empty.
    QString addBin(const NewCompostBin& bin);
    // Work on the bin now, with the open reminder it satisfies completed in the same transaction.
    // A temperature must be a finite reading within the accepted range.
    QString log(const QString& binId, CompostQuickLog work, std::optional<double> tempF = std::nullopt);
    // A menu choice other than delete: the event it writes and the new status together. Finishing
    // or archiving closes the bin's open compost reminders. Refused when the status does not offer it.
    void choose(const QString& binId, CompostMenuChoice choice);
    // The bin and its events deleted with their tombstones, and its open reminders closed; false
    // when the bin is not there.
    bool deleteBin(const QString& binId);

    // The status a choice leads to from `status`, or none when the choice is not offered there.
    static std::optional<CompostStatus> statusAfter(CompostStatus status, CompostMenuChoice choice);
    static std::vector<CompostMenuChoice> menuFor(CompostStatus status);
    static std::vector<CompostQuickLog> quickLogsFor(CompostMethod method, CompostStatus status);
    static CompostEventType eventOf(CompostQuickLog work);

    // Readings a pile can really have, in °F.
    static constexpr double kLowestTempF = -40;
    static constexpr double kHighestTempF = 200;
    static bool isAcceptedTempF(double tempF);

private:
    CompostBin binOrThrow(const QString& binId);
    void closeOpenReminders(const QString& binId);

    GardenDatabase& m_db;
    UuidSource m_newId;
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
