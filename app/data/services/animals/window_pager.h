#pragma once

#include "data/services/animals/keyset_order.h"
#include "data/services/animals/public/row_window.h"
#include "data/sql_filter.h"
#include "data/stream/query_stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Reads a list one window at a time by keyset on its order: the first window, the next one when
// asked, and, after a write to the file, only the rows read so far (through the last one's key),
// with a window more where rows went. The stream that runs it follows the list's tables.
class WindowPager : public RowPager {
public:
    WindowPager(QString table, SqlFilter where, KeysetOrder order, int pageSize);
    WindowPager(const WindowPager&) = delete;
    WindowPager& operator=(const WindowPager&) = delete;

    // One window more after the rows read, once until the stream answers. On the stream's thread.
    void showMore() override;
    void attach(const std::shared_ptr<QueryStreamBase>& stream) { m_stream = stream; }
    int pageSize() const { return m_pageSize; }

protected:
    // Brings the rows up to date; with the connection and m_mutex held.
    void bringUpToDate(GardenDatabase& db);
    virtual void clearRows() = 0;
    virtual void appendRow(const ResultRow& row) = 0;

    std::mutex m_mutex;
    bool m_more = false;
    std::uint64_t m_rereads = 0;

private:
    struct Stamp {
        const void* handle = nullptr;
        std::int64_t ownChanges = -1;
        std::int64_t dataVersion = -1;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(GardenDatabase& db);
    std::vector<ResultRow> select(GardenDatabase& db, const std::optional<SqlValues>& after,
                                  const std::optional<SqlValues>& through, int limit) const;
    void readThrough(GardenDatabase& db, const SqlValues& through);
    void readAfter(GardenDatabase& db, int count);
    void take(const ResultRow& row);

    QString m_table;
    SqlFilter m_where;
    KeysetOrder m_order;
    int m_pageSize;
    int m_wanted;
    bool m_started = false;
    bool m_asked = false;
    Stamp m_stamp;
    std::vector<SqlValues> m_keys;
    std::weak_ptr<QueryStreamBase> m_stream;
};

} // namespace vd
