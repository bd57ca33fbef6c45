#pragma once

#include <QString>

namespace vd {

// One row or tombstone of a sync delta that could not be applied.
struct SyncRowFailure {
    QString table; // SQL table name
    QString rowId; // the row's key: its first key column, or every key column joined by ","
    QString error;

    // The failed record in plain words ("a planting", "a egg_logs record").
    QString describe() const;

    friend bool operator==(const SyncRowFailure&, const SyncRowFailure&) = default;
};

} // namespace vd
