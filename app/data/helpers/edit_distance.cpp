#include "data/helpers/edit_distance.h"

#include <algorithm>
#include <vector>

namespace vd {

int levenshteinDistance(const QString& a, const QString& b) {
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

} // namespace vd
