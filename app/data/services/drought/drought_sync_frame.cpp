/*
 * Runs one drought reading under shared rules: load or create the state row, return early if a
 * recent error or a fresh level makes a request needless, call the given reader, then write its
 * result or its error to that row. The reader reports a known failure as DroughtReadingMissing and
 * may throw for the rest; both end as a stored error and false. Errors of an unreachable service
 * are stored without a time, and that time is what starts the back-off.
 */
#include "data/services/drought/drought_sync_frame.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/helpers/exception_text.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/tables/drought_sync_state_table.h"
#include "platform/clock.h"
#include "platform/http_error.h"

#include <QDebug>

namespace vd {

namespace {

// A missing time is not young, so a new row is read at once. An age of exactly `seconds` is no
// longer young, while a time ahead of `now` gives a negative age and is.
bool youngerThan(const std::optional<QDateTime>& at, qint64 seconds, const QDateTime& now) {
    return at && at->secsTo(now) < seconds;
}

} // namespace

// Reads the row back after inserting it, so the caller gets what the database holds, including
// columns the insert did not name.
DroughtSyncStateData DroughtSyncFrame::loadOrCreate(const QString& rowId) {
    if (auto row = m_db.droughtSyncState().findById(rowId))
        return *row;
    // The singleton row stands for no property, so its property id stays empty; in other rows the
    // row id is the property id.
    const bool singleton = rowId == QLatin1String(kSingletonRowId);
    m_db.droughtSyncState().insert(DroughtSyncStateCompanion{
        .id = rowId, .propertyId = singleton ? std::nullopt : std::optional<QString>(rowId)});
    if (auto row = m_db.droughtSyncState().findById(rowId))
        return *row;
    throw std::runtime_error("the drought state row could not be created");
}

bool DroughtSyncFrame::sync(bool force, const Reader& read) {
    // Fetched outside the try because the catch block needs it to store the error; a failure here
    // therefore reaches the caller.
    const QString rowId = DroughtSyncStateRepository(m_db).rowId();
    try {
        const DroughtSyncStateData row = loadOrCreate(rowId);
        const QDateTime now = Clock::now();
        if (!force) {
            // The error is checked before the freshness: after a forced run failed, this returns
            // false even if the older level is still fresh.
            if (youngerThan(row.lastErrorAt, kErrorBackoffSeconds, now))
                return false;
            if (youngerThan(row.lastFetchedAt, m_policy.refreshSeconds, now))
                return true;
        }
        const Outcome outcome = read(row);
        if (const auto* missing = std::get_if<DroughtReadingMissing>(&outcome)) {
            writeError(rowId, missing->message, !missing->unreachable);
            return false;
        }
        writeReading(rowId, std::get<DroughtReading>(outcome));
        return true;
    } catch (...) {
        const QString error = exceptionText(std::current_exception());
        qInfo().noquote() << m_policy.failurePrefix + error;
        // Storing the error can fail as well, for instance when the database caused the first one.
        // That second failure is only logged, so it does not escape from sync.
        try {
            writeError(rowId, error, !isUnreachable(std::current_exception()));
        } catch (...) {
            qInfo().noquote() << m_policy.failurePrefix + exceptionText(std::current_exception());
        }
        return false;
    }
}

// Updates the error columns alone; the last good level and its fetch time stay readable.
void DroughtSyncFrame::writeError(const QString& rowId, const QString& message, bool backOff) {
    DroughtSyncStateCompanion columns{.lastError = message};
    if (backOff)
        columns.lastErrorAt = Clock::now();
    m_db.droughtSyncState().update(columns, QStringLiteral("\"id\" = ?"), {rowId});
}

// Rethrows to find the error's type, so `error` must not be null. Timeouts, cancelled requests and
// lost connections count as unreachable; other HTTP errors do not, and neither do parse or
// database errors.
bool DroughtSyncFrame::isUnreachable(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        switch (e.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
        case HttpError::Kind::cancelled:
        case HttpError::Kind::connectionError:
            return true;
        default:
            return false;
        }
    } catch (const SocketError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Level, fetch time and cleared error go into one update, so an old error cannot hold back the
// next sync after a success.
void DroughtSyncFrame::writeReading(const QString& rowId, const DroughtReading& reading) {
    m_db.droughtSyncState().update(DroughtSyncStateCompanion{.countyFips = reading.countyFips,
                                                             .countyName = reading.countyName,
                                                             .stateAbbreviation = reading.stateAbbreviation,
                                                             .droughtLevel = enumName(reading.level),
                                                             .dsci = reading.dsci,
                                                             .usdmReportDate = reading.reportDate,
                                                             .lastFetchedAt = Clock::now(),
                                                             .lastError = std::optional<QString>(),
                                                             .lastErrorAt = std::optional<QDateTime>()},
                                   QStringLiteral("\"id\" = ?"), {rowId});
}

} // namespace vd
