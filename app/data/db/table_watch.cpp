#include "data/db/table_watch.h"

namespace vd {

bool TableWatch::hears(const TableChanges& changes) const {
    if (changes.touchesAny(m_tables))
        return true;
    for (const QString& table : m_keyedTables)
        if (changes.touches(table, m_key))
            return true;
    return false;
}

} // namespace vd
