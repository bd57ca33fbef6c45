#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vd {

// How a list screen asks for one window more of the rows it shows.
class RowPager {
public:
    virtual ~RowPager() = default;
    // One window more after the rows read, once until the list's stream answers. On the stream's
    // thread.
    virtual void showMore() = 0;
};

// The rows a list has read so far, in its order, and whether more follow.
template <class Row> struct RowWindow {
    std::vector<Row> rows{};
    bool more = false;
    // Counts the times the rows were read again after a write: while it stays, the rows before
    // stay as they were and new ones only follow them.
    std::uint64_t rereads = 0;
    std::shared_ptr<RowPager> pager{};

    bool operator==(const RowWindow& o) const {
        return rows == o.rows && more == o.more && rereads == o.rereads;
    }
};

} // namespace vd
