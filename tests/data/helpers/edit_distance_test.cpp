#include "data/helpers/edit_distance.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace vd {
namespace {

// The textbook full table, as the reference.
int referenceDistance(const QString& a, const QString& b) {
    std::vector<std::vector<int>> d(std::size_t(a.size()) + 1, std::vector<int>(std::size_t(b.size()) + 1));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[std::size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto x = std::size_t(i), y = std::size_t(j);
            d[x][y] = std::min(
                {d[x - 1][y] + 1, d[x][y - 1] + 1, d[x - 1][y - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        }
    return d[std::size_t(a.size())][std::size_t(b.size())];
}

TEST(EditDistance, KnownPairs) {
    const std::tuple<const char*, const char*, int> cases[] = {{"", "", 0},
                                                               {"", "abc", 3},
                                                               {"kitten", "sitting", 3},
                                                               {"cherokee purpel", "cherokee purple", 2},
                                                               {"romas", "roma", 1},
                                                               {"flaw", "lawn", 2},
                                                               {"a", "b", 1},
                                                               {"abc", "abc", 0},
                                                               {"ab", "ba", 2},
                                                               {"tomato", "tomatoe", 1}};
    for (const auto& [a, b, d] : cases) {
        EXPECT_EQ(levenshteinDistance(QString::fromUtf8(a), QString::fromUtf8(b)), d) << a << " / " << b;
        EXPECT_EQ(levenshteinDistance(QString::fromUtf8(b), QString::fromUtf8(a)), d) << b << " / " << a;
    }
}

// Random texts over a small alphabet (many matches), with letters beyond ASCII and lengths on
// both sides of 64, agree with the full table.
TEST(EditDistance, AgreesWithTheFullTableOnRandomTexts) {
    QRandomGenerator random(20261216);
    const QString alphabet = QStringLiteral("abce 1\u00e9\u00fc");
    auto text = [&](int maxLength, bool asciiOnly) {
        QString s;
        const int n = int(random.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i)
            s += alphabet[int(random.bounded(asciiOnly ? 6 : int(alphabet.size())))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const int maxLength = round % 10 == 0 ? 90 : 20;
        const QString a = text(maxLength, round % 3 != 0), b = text(maxLength, round % 4 != 0);
        ASSERT_EQ(levenshteinDistance(a, b), referenceDistance(a, b))
            << a.toStdString() << " / " << b.toStdString();
    }
}

} // namespace
} // namespace vd
