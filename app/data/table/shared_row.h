#pragma once

#include <memory>

namespace vd {

// A row read once and held, unchanged, by every value that names it: a list of thousands of
// plantings holds each of its few hundred varieties once instead of a copy per planting. Copies
// share the row; two are equal when their rows are, wherever each was read.
template <class T> class SharedRow {
public:
    // An empty row, one for all.
    SharedRow()
        : m_row(empty()) {}
    // A row of its own (a row converts, so a value built by hand still reads as one).
    SharedRow(T row)
        : m_row(std::make_shared<const T>(std::move(row))) {}

    const T& operator*() const { return *m_row; }
    const T* operator->() const { return m_row.get(); }

    // Whether both hold the very same row, not only an equal one.
    bool isSameRow(const SharedRow& other) const { return m_row == other.m_row; }

    friend bool operator==(const SharedRow& a, const SharedRow& b) {
        return a.m_row == b.m_row || *a.m_row == *b.m_row;
    }

private:
    static const std::shared_ptr<const T>& empty() {
        static const std::shared_ptr<const T> row = std::make_shared<const T>();
        return row;
    }

    std::shared_ptr<const T> m_row;
};

} // namespace vd
