#pragma once

#include "features/plants/plots/plot_presenter.h"

namespace vd {

// The rows dialog's working copy: a total and the rows it is spread over. With two or more rows
// their quantities must add up to the total before it can be saved; one row takes the whole total.
class RowsSplit {
public:
    RowsSplit(std::vector<PlantingRowEntry> rows, std::int64_t total);

    std::int64_t total() const { return m_total; }
    const std::vector<PlantingRowEntry>& rows() const { return m_rows; }
    std::int64_t sum() const;
    bool isSplit() const { return m_rows.size() >= 2; }
    bool mismatch() const { return isSplit() && sum() != m_total; }

    // Totals stay above 0.
    void stepTotal(int delta);
    // A row stepped to 0 or less is removed.
    void stepRow(std::size_t index, int delta);
    // Typed counts: a total above 0, a row's quantity above 0 (0 or less is ignored).
    void setTotal(std::int64_t total);
    void setRow(std::size_t index, std::int64_t quantity);
    void clear() { m_rows.clear(); }
    // A new name takes what is unassigned (possibly 0); a name already listed (exactly) gets the
    // unassigned plants added. Blank names do nothing; false then.
    bool addRow(const QString& name);
    // The saved rows not yet listed, in saved order.
    QStringList offeredRows(const QStringList& savedRows) const;
    // None while mismatched.
    std::optional<RowsAnswer> answer() const;

private:
    std::vector<PlantingRowEntry> m_rows;
    std::int64_t m_total;
};

} // namespace vd
