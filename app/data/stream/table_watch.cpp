#include "data/stream/table_watch.h"

namespace vd {

bool TableWatch::hears(const TableChanges& changes) const {
    if (changes.touchesAny(m_tables))
        return true;
    for (const QString& table : m_keyedTables) {
        if (const QSet<QString>* keys = changes.keysOf(table)) {
            if (keys->intersects(m_keys))
                return true;
        } else if (changes.touchesAny({table})) {
            return true;
        }
    }
    return false;
}

} // namespace vd
