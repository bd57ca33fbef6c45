#include "data/repositories/tombstone_row_key.h"

namespace vd {

QString TombstoneRowKey::join(const QStringList& values) {
    return values.join(u',');
}

std::optional<QStringList> TombstoneRowKey::split(const QString& rowId, qsizetype columns) {
    if (columns < 1)
        return std::nullopt;
    QStringList values;
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < columns; ++i) {
        const qsizetype comma = rowId.indexOf(u',', from);
        if (comma < 0)
            return std::nullopt;
        values << rowId.mid(from, comma - from);
        from = comma + 1;
    }
    values << rowId.mid(from);
    return values;
}

} // namespace vd
