#include "data/services/reminders/readable_plantings.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"

#include <QRegularExpression>

namespace vd {

namespace {

// The column named by the table layer's "Column "x" cannot be read: …"; the value that follows
// may be anything a user typed and stays out of the log.
QString faultyColumn(const QString& message) {
    static const QRegularExpression column(QStringLiteral("Column \"([A-Za-z0-9_]+)\""));
    const auto match = column.match(message);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("unknown");
}

} // namespace

std::vector<Planting> readablePlantings(GardenDatabase& db, const QString& where, const SqlValues& binds,
                                        const QString& reader) {
    std::vector<Planting> out;
    for (const ResultRow& row : db.plantings().selectRows(where, binds, QStringLiteral("rowid"))) {
        try {
            out.push_back(Planting::fromResult(row));
        } catch (const InvalidDataException& e) {
            CrashLog::instance().log(reader + QStringLiteral(": unreadable planting skipped"),
                                     QStringLiteral("planting %1, column %2")
                                         .arg(row.text(QStringLiteral("id")), faultyColumn(e.message())));
        }
    }
    return out;
}

} // namespace vd
