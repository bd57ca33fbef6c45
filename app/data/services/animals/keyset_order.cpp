#include "data/services/animals/keyset_order.h"

#include <QStringList>

namespace vd {

namespace {

QString keyName(std::size_t i) {
    return QStringLiteral("vd_key") + QString::number(i);
}

} // namespace

QString KeysetOrder::orderBy() const {
    QStringList parts;
    for (const auto& c : m_columns)
        parts << (c.descending ? c.sql + QStringLiteral(" DESC") : c.sql);
    return parts.join(QStringLiteral(", "));
}

QString KeysetOrder::keyColumns() const {
    QStringList parts;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        parts << m_columns[i].sql + QStringLiteral(" AS ") + keyName(i);
    return parts.join(QStringLiteral(", "));
}

SqlValues KeysetOrder::keyOf(const ResultRow& row) const {
    SqlValues key;
    key.reserve(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        key.push_back(row.value(keyName(i)));
    return key;
}

QString KeysetOrder::after(const SqlValues& key, SqlValues& binds) const {
    // The rows after the key: equal on the first i columns and beyond it on the next, for some i.
    QStringList alternatives;
    SqlValues own;
    for (std::size_t i = 0; i < m_columns.size() && i < key.size(); ++i) {
        const KeysetColumn& c = m_columns[i];
        const bool null = isNull(key[i]);
        // Nothing comes after NULL going down.
        if (null && c.descending)
            continue;
        QStringList terms;
        for (std::size_t j = 0; j < i; ++j) {
            if (isNull(key[j])) {
                terms << m_columns[j].sql + QStringLiteral(" IS NULL");
            } else {
                terms << m_columns[j].sql + QStringLiteral(" = ?");
                own.push_back(key[j]);
            }
        }
        if (null) {
            terms << c.sql + QStringLiteral(" IS NOT NULL");
        } else if (!c.descending) {
            terms << c.sql + QStringLiteral(" > ?");
            own.push_back(key[i]);
        } else {
            terms << (c.nullable
                          ? u'(' + c.sql + QStringLiteral(" < ? OR ") + c.sql + QStringLiteral(" IS NULL)")
                          : c.sql + QStringLiteral(" < ?"));
            own.push_back(key[i]);
        }
        alternatives << u'(' + terms.join(QStringLiteral(" AND ")) + u')';
    }
    if (alternatives.isEmpty())
        return QStringLiteral("0");
    QString condition = u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    // A bound on the first column, so that the index seeks to the key instead of walking to it.
    if (!m_columns.empty() && !key.empty() && !isNull(key[0]) &&
        (!m_columns[0].descending || !m_columns[0].nullable)) {
        condition = m_columns[0].sql +
                    (m_columns[0].descending ? QStringLiteral(" <= ? AND ") : QStringLiteral(" >= ? AND ")) +
                    condition;
        binds.push_back(key[0]);
    }
    binds.insert(binds.end(), own.begin(), own.end());
    return condition;
}

} // namespace vd
