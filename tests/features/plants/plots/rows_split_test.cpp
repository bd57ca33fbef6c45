#include "features/plants/plots/rows_split.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Rows = std::vector<PlantingRowEntry>;
const QString kRow1 = QStringLiteral("Row 1");
const QString kRow2 = QStringLiteral("Row 2");

TEST(RowsSplit, OneRowTakesTheTotalASecondSplitsAtZero) {
    RowsSplit split({}, 5);
    ASSERT_TRUE(split.addRow(kRow1));
    EXPECT_EQ(split.rows(), (Rows{{kRow1, 5}}));
    EXPECT_EQ(split.answer(), (RowsAnswer{{}, kRow1, 5}));
    split.addRow(kRow2);
    EXPECT_EQ(split.rows(), (Rows{{kRow1, 5}, {kRow2, 0}}));
    EXPECT_TRUE(split.isSplit());
    EXPECT_FALSE(split.mismatch());
    EXPECT_EQ(split.answer(), (RowsAnswer{{{kRow1, 5}, {kRow2, 0}}, kRow1, 5}));
    split.stepRow(1, -1);
    EXPECT_EQ(split.rows(), (Rows{{kRow1, 5}})) << "stepping a row to nothing removes it";
}

TEST(RowsSplit, AMismatchHasNoAnswerUntilTheNumbersMatch) {
    RowsSplit split({{kRow1, 3}, {kRow2, 2}}, 5);
    split.stepTotal(1);
    EXPECT_TRUE(split.mismatch());
    EXPECT_FALSE(split.answer());
    split.stepRow(1, 1);
    EXPECT_EQ(split.answer(), (RowsAnswer{{{kRow1, 3}, {kRow2, 3}}, kRow1, 6}));
    RowsSplit opened({{kRow1, 1}, {kRow2, 1}}, 5);
    EXPECT_TRUE(opened.mismatch()) << "opened out of balance: Save is off at once";
}

TEST(RowsSplit, AddingNamesTable) {
    struct Case {
        Rows start;
        std::int64_t total;
        QString name;
        Rows after;
    };
    const std::vector<Case> cases{
        {{{kRow1, 3}}, 5, kRow1, {{kRow1, 5}}}, // 2 unassigned go to it
        {{{kRow1, 5}}, 5, kRow1, {{kRow1, 5}}}, // nothing unassigned
        {{{kRow1, 5}}, 5, QStringLiteral("row 1"), {{kRow1, 5}, {QStringLiteral("row 1"), 0}}}, // exact names
        {{}, 4, QStringLiteral("  North "), {{QStringLiteral("North"), 4}}},
        {{}, 4, QStringLiteral("   "), {}},
    };
    for (const auto& c : cases) {
        RowsSplit split(c.start, c.total);
        split.addRow(c.name);
        EXPECT_EQ(split.rows(), c.after) << c.name.toStdString();
    }
}

TEST(RowsSplit, TheTotalStaysAboveZeroAndChipsLeaveOutListedNames) {
    RowsSplit split({{kRow1, 1}}, 1);
    split.stepTotal(-1);
    EXPECT_EQ(split.total(), 1);
    EXPECT_EQ(split.offeredRows({kRow1, kRow2, QStringLiteral("row 1")}),
              (QStringList{kRow2, QStringLiteral("row 1")}));
    RowsSplit single({{kRow1, 2}}, 5);
    EXPECT_EQ(single.answer(), (RowsAnswer{{}, kRow1, 5})) << "a single row's own count is not returned";
    single.clear();
    EXPECT_EQ(single.answer(), (RowsAnswer{{}, std::nullopt, 5}));
}

} // namespace
} // namespace vd
