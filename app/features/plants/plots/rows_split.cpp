#include "features/plants/plots/rows_split.h"

#include <algorithm>

namespace vd {

RowsSplit::RowsSplit(std::vector<PlantingRowEntry> rows, std::int64_t total)
    : m_rows(std::move(rows))
    , m_total(total) {}

std::int64_t RowsSplit::sum() const {
    std::int64_t s = 0;
    for (const auto& r : m_rows)
        s += r.quantity;
    return s;
}

void RowsSplit::stepTotal(int delta) {
    if (m_total + delta > 0)
        m_total += delta;
}

void RowsSplit::stepRow(std::size_t index, int delta) {
    if (index >= m_rows.size())
        return;
    const std::int64_t next = m_rows[index].quantity + delta;
    if (next <= 0)
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    else
        m_rows[index].quantity = next;
}

void RowsSplit::setTotal(std::int64_t total) {
    if (total > 0)
        m_total = total;
}

void RowsSplit::setRow(std::size_t index, std::int64_t quantity) {
    if (index < m_rows.size() && quantity > 0)
        m_rows[index].quantity = quantity;
}

bool RowsSplit::addRow(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const std::int64_t unassigned = std::clamp<std::int64_t>(m_total - sum(), 0, m_total);
    auto it = std::find_if(m_rows.begin(), m_rows.end(),
                           [&](const PlantingRowEntry& r) { return r.rowLabel == trimmed; });
    if (it == m_rows.end())
        m_rows.push_back({trimmed, unassigned});
    else
        it->quantity += unassigned;
    return true;
}

QStringList RowsSplit::offeredRows(const QStringList& savedRows) const {
    QStringList out;
    for (const QString& name : savedRows)
        if (std::none_of(m_rows.begin(), m_rows.end(),
                         [&](const PlantingRowEntry& r) { return r.rowLabel == name; }))
            out << name;
    return out;
}

std::optional<RowsAnswer> RowsSplit::answer() const {
    if (mismatch())
        return std::nullopt;
    RowsAnswer a;
    if (!m_rows.empty())
        a.rowLabel = m_rows.front().rowLabel;
    if (isSplit()) {
        a.entries = m_rows;
        a.total = sum();
    } else {
        a.total = m_total;
    }
    return a;
}

} // namespace vd
