#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// How a tombstone names its row: by the row's `id`, or, for a table keyed by other columns, by
// the key's values in key order joined by commas (planting id + "," + row label). Ids never hold
// a comma while the last value (a row label) may, so reading splits at the first commas only.
// Installations paired with older builds send and store exactly this form.
class TombstoneRowKey {
public:
    static QString join(const QStringList& values);
    // The key's values, or nothing when the text holds too few commas for `columns` values.
    static std::optional<QStringList> split(const QString& rowId, qsizetype columns);
};

} // namespace vd
