#pragma once

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/animals/window_pager.h"

#include <functional>
#include <memory>
#include <mutex>

namespace vd {

// A WindowPager of typed rows, mapped as they are read.
template <class Row> class KeysetPager final : public WindowPager {
public:
    KeysetPager(QString table, SqlFilter where, KeysetOrder order, int pageSize,
                std::function<Row(const ResultRow&)> map)
        : WindowPager(std::move(table), std::move(where), std::move(order), pageSize)
        , m_map(std::move(map)) {}

    // The rows read so far, brought up to date (on the data thread).
    RowWindow<Row> read(GardenDatabase& db) {
        auto connection = db.connection();
        std::lock_guard held(connection->mutex());
        std::lock_guard lock(m_mutex);
        bringUpToDate(db);
        return RowWindow<Row>{m_rows, m_more, m_rereads, {}};
    }

    // A stream of the window over `db`, following `watch`.
    static std::shared_ptr<QueryStream<RowWindow<Row>>>
    watch(std::shared_ptr<GardenDatabase> db, const TableWatch& watch, std::shared_ptr<KeysetPager> pager) {
        auto stream = db->watch<RowWindow<Row>>(watch, [db, pager] {
            RowWindow<Row> window = pager->read(*db);
            window.pager = pager;
            return window;
        });
        pager->attach(stream);
        return stream;
    }

protected:
    void clearRows() override { m_rows.clear(); }
    void appendRow(const ResultRow& row) override { m_rows.push_back(m_map(row)); }

private:
    std::function<Row(const ResultRow&)> m_map;
    std::vector<Row> m_rows;
};

} // namespace vd
