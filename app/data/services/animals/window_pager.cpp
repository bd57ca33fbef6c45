#include "data/services/animals/window_pager.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"

#include <algorithm>

namespace vd {

WindowPager::WindowPager(QString table, SqlFilter where, KeysetOrder order, int pageSize)
    : m_table(std::move(table))
    , m_where(std::move(where))
    , m_order(std::move(order))
    , m_pageSize(std::max(pageSize, 1))
    , m_wanted(m_pageSize) {}

void WindowPager::showMore() {
    {
        std::lock_guard lock(m_mutex);
        if (m_asked || !m_more)
            return;
        m_asked = true;
        m_wanted = static_cast<int>(m_keys.size()) + m_pageSize;
    }
    if (auto stream = m_stream.lock())
        stream->refresh();
}

// Whether any write reached the file since: this process's own (one connection per file) or
// another's.
WindowPager::Stamp WindowPager::stampOf(GardenDatabase& db) {
    auto connection = db.connection();
    Stamp stamp{connection->handle(), connection->totalChanges(), -1};
    if (const auto row = db.selectFirst(QStringLiteral("PRAGMA data_version")))
        stamp.dataVersion = row->integer(QStringLiteral("data_version"));
    return stamp;
}

std::vector<ResultRow> WindowPager::select(GardenDatabase& db, const std::optional<SqlValues>& after,
                                           const std::optional<SqlValues>& through, int limit) const {
    SqlValues binds;
    QString sql = QStringLiteral("SELECT *, ") + m_order.keyColumns();
    if (through)
        sql += QStringLiteral(", ") + m_order.after(*through, binds) + QStringLiteral(" AS vd_beyond");
    sql += QStringLiteral(" FROM \"") + m_table + QStringLiteral("\" WHERE (") + m_where.sql + u')';
    binds.insert(binds.end(), m_where.binds.begin(), m_where.binds.end());
    if (after)
        sql += QStringLiteral(" AND ") + m_order.after(*after, binds);
    sql +=
        QStringLiteral(" ORDER BY ") + m_order.orderBy() + QStringLiteral(" LIMIT ") + QString::number(limit);
    return db.select(sql, binds);
}

void WindowPager::take(const ResultRow& row) {
    appendRow(row);
    m_keys.push_back(m_order.keyOf(row));
}

void WindowPager::readThrough(GardenDatabase& db, const SqlValues& through) {
    clearRows();
    m_keys.clear();
    m_more = false;
    const int batch = std::max(m_pageSize, 64);
    std::optional<SqlValues> cursor;
    for (;;) {
        const auto rows = select(db, cursor, through, batch);
        for (const auto& row : rows) {
            if (row.integer(QStringLiteral("vd_beyond")) != 0) {
                m_more = true;
                return;
            }
            take(row);
        }
        if (static_cast<int>(rows.size()) < batch)
            return;
        cursor = m_keys.back();
    }
}

void WindowPager::readAfter(GardenDatabase& db, int count) {
    std::optional<SqlValues> cursor;
    if (!m_keys.empty())
        cursor = m_keys.back();
    const auto rows = select(db, cursor, std::nullopt, count + 1);
    m_more = static_cast<int>(rows.size()) > count;
    for (int i = 0; i < std::min(count, static_cast<int>(rows.size())); ++i)
        take(rows[static_cast<std::size_t>(i)]);
}

void WindowPager::bringUpToDate(GardenDatabase& db) {
    const Stamp now = stampOf(db);
    if (!m_started || !(now == m_stamp)) {
        if (m_started && !m_keys.empty()) {
            const SqlValues through = m_keys.back();
            readThrough(db, through);
        } else {
            clearRows();
            m_keys.clear();
            m_more = true;
        }
        if (m_started)
            ++m_rereads;
        m_started = true;
        m_stamp = now;
    }
    if (m_more && static_cast<int>(m_keys.size()) < m_wanted)
        readAfter(db, m_wanted - static_cast<int>(m_keys.size()));
    m_asked = false;
}

} // namespace vd
