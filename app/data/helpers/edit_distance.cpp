#include "data/helpers/edit_distance.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vd {

namespace {

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128; });
}

// Two rows of the classic table; any length, any characters.
int tableDistance(const QString& a, const QString& b) {
    const auto width = static_cast<std::size_t>(b.size()) + 1;
    // The rows are reused from call to call: matching a list scores thousands of short pairs.
    thread_local std::vector<int> prev, cur;
    prev.resize(width);
    cur.resize(width);
    for (std::size_t j = 0; j < width; ++j)
        prev[j] = static_cast<int>(j);
    const QChar* bs = b.constData();
    for (qsizetype i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        const QChar ca = a[i - 1];
        for (std::size_t j = 1; j < width; ++j) {
            const int cost = ca == bs[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
    return prev[width - 1];
}

// The same distance a column at a time in the bits of one word (Myers' bit-vector algorithm as
// Hyyrö gives it for whole texts): `pattern` holds 1 to 64 ASCII characters.
int bitParallelDistance(const QString& pattern, const QString& text) {
    thread_local std::array<std::uint64_t, 128> peq{};
    const auto m = pattern.size();
    for (qsizetype i = 0; i < m; ++i)
        peq[pattern[i].unicode()] |= std::uint64_t{1} << i;
    const std::uint64_t last = std::uint64_t{1} << (m - 1);
    std::uint64_t pv = ~std::uint64_t{0};
    std::uint64_t mv = 0;
    int score = static_cast<int>(m);
    for (const QChar c : text) {
        const std::uint64_t eq = c.unicode() < 128 ? peq[c.unicode()] : 0;
        const std::uint64_t xv = eq | mv;
        const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        std::uint64_t ph = mv | ~(xh | pv);
        std::uint64_t mh = pv & xh;
        if (ph & last)
            ++score;
        else if (mh & last)
            --score;
        ph = (ph << 1) | 1; // the top row counts up by one per character of the text
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
    }
    for (qsizetype i = 0; i < m; ++i)
        peq[pattern[i].unicode()] = 0;
    return score;
}

} // namespace

int levenshteinDistance(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return static_cast<int>(std::max(a.size(), b.size()));
    // The distance is symmetric: the shorter text is the pattern when it fits in a word.
    const QString& shorter = a.size() <= b.size() ? a : b;
    const QString& longer = a.size() <= b.size() ? b : a;
    if (shorter.size() <= 64 && isAscii(shorter))
        return bitParallelDistance(shorter, longer);
    return tableDistance(a, b);
}

} // namespace vd
