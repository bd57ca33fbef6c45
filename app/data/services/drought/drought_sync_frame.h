#pragma once

#include "data/services/drought/public/drought_reading.h"

#include <QString>
#include <functional>
#include <variant>

namespace vd {

class GardenDatabase;
struct DroughtSyncStateData;

// The sync every drought source shares, over the drought state row of the active property
// ("singleton" without one):
//   - the row is created empty when missing;
//   - unless forced, an error younger than the back-off answers false and a reading younger than
//     the refresh period answers true, both without asking the source;
//   - a reading is written whole (level, county, index, report date, fetch time; errors cleared);
//   - a missing reading or any failure stores its text as last_error with last_error_at = now,
//     keeps the previous level, and answers false; a source that could not be reached at all
//     (no connection, no answer in time) stores the text without the time, so it sets no back-off.
class DroughtSyncFrame {
public:
    using Outcome = std::variant<DroughtReading, DroughtReadingMissing>;
    using Reader = std::function<Outcome(const DroughtSyncStateData& row)>;

    static constexpr qint64 kErrorBackoffSeconds = 21'600; // 6 hours

    struct Policy {
        qint64 refreshSeconds;
        QString failurePrefix; // "DroughtService sync failed: "
    };

    DroughtSyncFrame(GardenDatabase& database, Policy policy)
        : m_db(database)
        , m_policy(std::move(policy)) {}

    bool sync(bool force, const Reader& read);

    // Sets last_error and, unless `backOff` is false, last_error_at.
    void writeError(const QString& rowId, const QString& message, bool backOff = true);
    // A failure of reaching the service (connection, time-outs, cancelled), not of its answer.
    static bool isUnreachable(std::exception_ptr error);

private:
    DroughtSyncStateData loadOrCreate(const QString& rowId);
    void writeReading(const QString& rowId, const DroughtReading& reading);

    GardenDatabase& m_db;
    Policy m_policy;
};

} // namespace vd
