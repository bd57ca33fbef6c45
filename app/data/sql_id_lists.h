#pragma once

#include "data/sql_value.h"

#include <QString>
#include <QStringList>

namespace vd::sql_id_lists {

// SQLite binds at most 32766 values per statement; id lists longer than this go in chunks.
inline constexpr qsizetype kIdsPerStatement = 500;

// "?, ?, ?": the marks of an IN list of n values.
inline QString placeholders(qsizetype n) {
    QString marks;
    marks.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

inline SqlValues bindsOf(const QStringList& ids) {
    return SqlValues(ids.begin(), ids.end());
}

// Calls `run(chunk)` for consecutive pieces of at most kIdsPerStatement ids.
template <class Run> void forEachChunk(const QStringList& ids, Run run) {
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement)
        run(ids.mid(start, kIdsPerStatement));
}

} // namespace vd::sql_id_lists
