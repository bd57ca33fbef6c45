/*
 * Builds the honey report's charts from literal rows, with no database and no parent window, and
 * checks them through their scale, labels, colours and readout text. The bar list, the frame bars
 * and the varietal mix share one way of choosing: toggle selects an entry, toggling the same entry
 * again clears it, and readout puts the chosen entry's numbers into words.
 */
#include "features/reports/honey_yield_charts.h"

#include "shared/theme.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HoneyBarList, ScalesToTheFirstEntryAndAClickReadsTheRowOut) {
    FloralSourceSummary tiny{.kind = FloralBucketKind::wildflower,
                             .lb = 0.0005,
                             .amount = 0.0005,
                             .unitLabel = "lb",
                             .batchCount = 1};
    // An amount of 0.0005 does not become the scale; the list uses 1 instead, so next to nothing
    // is not drawn as a full bar. The list has no parent, so the unique_ptr owns it.
    std::unique_ptr<HoneyBarList> floral(HoneyBarList::floral({tiny}, nullptr));
    EXPECT_EQ(floral->scale(), 1);

    FloralSourceSummary clover{.kind = FloralBucketKind::named,
                               .name = "Clover",
                               .lb = 12,
                               .amount = 12,
                               .unitLabel = "lb",
                               .batchCount = 2,
                               .allLabConfirmed = true};
    floral.reset(HoneyBarList::floral({clover}, nullptr));
    EXPECT_NE(floral->findChild<QLabel*>(QStringLiteral("honeyBarVerified")), nullptr);
    floral->toggle(0);
    EXPECT_EQ(floral->readout(), QStringLiteral("12.0 lb · 2 batches · all lab-confirmed"));

    // The second hive has neither id nor name, yet its readout is complete because it speaks of
    // the amount and the harvests alone. Counts 1 and 3 cover the singular and the plural.
    std::vector<HiveYieldSummary> hives{
        {.hiveId = "a", .hiveName = "Alpha", .lb = 20, .amount = 20, .unitLabel = "lb", .harvestCount = 1},
        {.hiveName = "", .lb = 5, .amount = 5, .unitLabel = "lb", .harvestCount = 3}};
    std::unique_ptr<HoneyBarList> perHive(HoneyBarList::perHive(hives, nullptr));
    EXPECT_EQ(perHive->scale(), 20);
    EXPECT_FALSE(perHive->selected());
    perHive->toggle(0);
    EXPECT_EQ(perHive->readout(), QStringLiteral("20.0 lb across 1 harvest"));
    // Choosing row 1 while row 0 is chosen moves the selection, and the second toggle(1) clears
    // it. Index 5 lies past the two rows and must leave nothing selected.
    perHive->toggle(1);
    EXPECT_EQ(perHive->readout(), QStringLiteral("5.0 lb across 3 harvests"));
    perHive->toggle(1);
    EXPECT_FALSE(perHive->selected());
    perHive->toggle(5);
    EXPECT_FALSE(perHive->selected());
}

// A yard of many hives: a row past the first window reads out its own harvests when chosen, and
// each row built as the list grows to its end shows its own name and amount and says its own under
// it.
TEST(HoneyBarList, EveryHiveOfALongListReadsItsOwnHarvestsOut) {
    std::vector<HiveYieldSummary> hives;
    QStringList expected, expectedNames, expectedAmounts;
    for (int i = 0; i < 100; ++i) {
        const int count = i % 3 + 1;
        // Row 7 carries a name but no hive id and is expected as "Apiary", so the missing id
        // decides the label, not the name.
        const bool apiary = i == 7;
        hives.push_back({.hiveId = apiary ? std::nullopt : std::optional(QStringLiteral("h%1").arg(i)),
                         .hiveName = QStringLiteral("Hive %1").arg(i),
                         .lb = 100.0 - i,
                         .amount = (100.0 - i) / 2.2,
                         .unitLabel = "kg",
                         .approximate = i % 5 == 0,
                         .harvestCount = count});
        // Row 1 as an example: (100 - 1) / 2.2 = 45.0 with count 2 gives "45.0 kg across 2
        // harvests". Row 0 is approximate, so its amount label is "45.5 kg~", while its readout
        // leaves the mark out.
        expected << QStringLiteral("%1 kg across %2 %3")
                        .arg(QString::number((100.0 - i) / 2.2, 'f', 1))
                        .arg(count)
                        .arg(count == 1 ? QStringLiteral("harvest") : QStringLiteral("harvests"));
        expectedNames << (apiary ? QStringLiteral("Apiary") : QStringLiteral("Hive %1").arg(i));
        expectedAmounts << QString::number((100.0 - i) / 2.2, 'f', 1) + QStringLiteral(" kg") +
                               (i % 5 == 0 ? QStringLiteral("~") : QString());
    }
    std::unique_ptr<HoneyBarList> list(HoneyBarList::perHive(hives, nullptr));
    // This must hold before toggle(99), so that the choice falls on a row beyond those built so
    // far.
    ASSERT_LT(list->builtRows(), 100);
    list->toggle(99);
    EXPECT_EQ(list->readout(), expected[99]);
    while (list->growNow()) {
    }
    ASSERT_EQ(list->builtRows(), 100);
    QStringList shown;
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("honeyChartReadout")))
        shown << label->text();
    EXPECT_EQ(shown, expected);
    QStringList names, amounts;
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("honeyBarLabel")))
        names << label->text();
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("honeyBarAmount")))
        amounts << label->text();
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(amounts, expectedAmounts);
    list->toggle(42);
    EXPECT_EQ(list->readout(), expected[42]);
}

TEST(HoneyFrameBars, ANoughtStillStandsAndAClickReadsTheBar) {
    const QDateTime day(QDate(2025, 6, 3), QTime(12, 0));
    HoneyFrameBars bars({{day, "Alpha", 0}, {day.addDays(30), "Beta", 4.5}}, "lb/frame", nullptr);
    // A value of 0 keeps 4 of the 80 pixels so that its bar can still be seen, while the largest
    // value, 4.5, fills the height.
    EXPECT_EQ(bars.barHeight(0, 80), 4);
    EXPECT_EQ(bars.barHeight(1, 80), 80);
    bars.toggle(1);
    EXPECT_EQ(bars.readout(), QStringLiteral("Beta · 7/3/25 · 4.50 lb/frame"));
    bars.toggle(1);
    EXPECT_TRUE(bars.readout().isEmpty());
    HoneyFrameBars zero({{day, "Alpha", 0}}, "lb/frame", nullptr);
    EXPECT_EQ(zero.scale(), 1);
}

// The axis names the first and the last harvest's day; one harvest (or one day) is named once.
TEST(HoneyFrameBars, TheAxisNamesEachDayOnce) {
    const QDateTime day(QDate(2025, 6, 3), QTime(12, 0));
    const auto dates = [](const HoneyFrameBars& bars) {
        QStringList out;
        for (const QLabel* label : bars.findChildren<QLabel*>(QStringLiteral("honeyFrameBarsDate")))
            out << label->text();
        return out;
    };
    EXPECT_EQ(dates(HoneyFrameBars({{day, "Alpha", 2}}, "lb/frame", nullptr)), QStringList{"6/3/25"});
    EXPECT_EQ(dates(HoneyFrameBars({{day, "Alpha", 2}, {day.addSecs(3600), "Beta", 3}}, "lb/frame", nullptr)),
              QStringList{"6/3/25"});
    EXPECT_EQ(dates(HoneyFrameBars({{day, "Alpha", 2}, {day.addDays(30), "Beta", 3}}, "lb/frame", nullptr)),
              (QStringList{"6/3/25", "7/3/25"}));
}

TEST(HoneyVarietalMix, LabelsByTotalAndColoursByPlace) {
    const auto& s = activeColorScheme();
    std::vector<VarietalYear> one;
    for (int y = 2021; y <= 2025; ++y)
        one.push_back({y, {{"Clover", 2.0 + y % 3}}});
    HoneyVarietalMix single(one, nullptr);
    EXPECT_EQ(single.labels(), QStringList{"Clover"});
    EXPECT_EQ(single.colorOf("Clover"), s.primary);

    // The totals are F 6, E 5, D 4, C 3, B 2 and A 1 + 0.5 = 1.5, hence the label order. A, in
    // sixth place, gets the first colour again. The scale is the larger year's sum: 4 + 5 + 6 +
    // 0.5 = 15.5, against 6 for 2024.
    HoneyVarietalMix six(
        {{2024, {{"A", 1}, {"B", 2}, {"C", 3}}}, {2025, {{"D", 4}, {"E", 5}, {"F", 6}, {"A", 0.5}}}},
        nullptr);
    EXPECT_EQ(six.labels(), (QStringList{"F", "E", "D", "C", "B", "A"}));
    EXPECT_EQ(six.colorOf("A"), six.colorOf("F"));
    EXPECT_EQ(six.scale(), 15.5);
    // The key is a varietal and the index of a year, so 1 means 2025, and the readout gives A's
    // 0.5 of that year, not its total of 1.5.
    six.toggle({"A", 1});
    EXPECT_EQ(six.readout(), QStringLiteral("2025 · A · 0.5 lb"));
    six.toggle({"A", 1});
    EXPECT_FALSE(six.selected());
}

TEST(HoneyColorTally, OneSwatchPerGradeWithItsCountAndShortName) {
    HoneyColorTally tally({{HoneyColor::extraLightAmber, 3}}, nullptr);
    EXPECT_EQ(tally.findChildren<QWidget*>(QStringLiteral("honeyColorCell")).size(), 1);
    QStringList texts;
    for (QLabel* l : tally.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("3×"), QStringLiteral("Extra Light")}));
    EXPECT_EQ(HoneyColorTally::shortLabel("White"), QStringLiteral("White"));
}

} // namespace
} // namespace vd
