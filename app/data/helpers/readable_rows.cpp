#include "data/helpers/readable_rows.h"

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

void logUnreadableRow(const QString& reader, const QString& rowKind, const ResultRow& row,
                      const InvalidDataException& error) {
    logUnreadableRow(
        reader, rowKind,
        row.contains(QStringLiteral("id")) ? row.text(QStringLiteral("id")) : QStringLiteral("?"), error);
}

void logUnreadableRow(const QString& reader, const QString& rowKind, const QString& id,
                      const InvalidDataException& error) {
    CrashLog::instance().log(
        reader + QStringLiteral(": unreadable row skipped"),
        QStringLiteral("%1 %2, column %3").arg(rowKind, id, faultyColumn(error.message())));
}

} // namespace vd
