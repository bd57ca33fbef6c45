#include "shared/recommendations/recommendation_prefs_sheet.h"

#include "data/api/on_data.h"
#include "support/wait_until.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vd {
namespace {

QStringList chipTexts(const RecommendationPrefsSheet& sheet) {
    QStringList out;
    for (const PlantPriority p : enumValues<PlantPriority>())
        if (auto* chip = sheet.findChild<QPushButton*>(QStringLiteral("priorityChip_") + enumName(p)))
            out << chip->text();
    return out;
}

void tap(RecommendationPrefsSheet& sheet, PlantPriority p) {
    sheet.findChild<QPushButton*>(QStringLiteral("priorityChip_") + enumName(p))->click();
}

TEST(RecommendationPrefsSheetTest, NativesOfferedOnlyWhenUnlockedButAStoredOneIsKept) {
    RecommendationPrefsData stored{.priorities = {PlantPriority::natives, PlantPriority::edibles}};
    std::optional<RecommendationPrefsData> saved;
    RecommendationPrefsSheet locked(
        stored, false, [&](const RecommendationPrefsData& d) { return onData([&saved, d] { saved = d; }); });
    EXPECT_EQ(chipTexts(locked).size(), 5);
    EXPECT_EQ(chipTexts(locked).at(0), "2 · Edibles") << "the hidden natives still counts";
    locked.findChild<QPushButton*>("prefsSave")->click();
    test::drainData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->priorities, stored.priorities);

    RecommendationPrefsSheet unlocked(stored, true,
                                      [](const RecommendationPrefsData&) { return onData([] {}); });
    EXPECT_EQ(chipTexts(unlocked).size(), 6);
}

TEST(RecommendationPrefsSheetTest, TapOrderNumbersAndPerennialsExcludeAnnuals) {
    RecommendationPrefsSheet sheet({}, true, [](const RecommendationPrefsData&) { return onData([] {}); });
    tap(sheet, PlantPriority::perennials);
    tap(sheet, PlantPriority::edibles);
    tap(sheet, PlantPriority::annuals);
    EXPECT_EQ(sheet.selected(), (std::vector<PlantPriority>{PlantPriority::edibles, PlantPriority::annuals}));
    EXPECT_EQ(chipTexts(sheet), (QStringList{"1 · Edibles", "Natives", "Ornamental && pollinator",
                                             "Perennials", "2 · Annuals", "Low-water"}));
    tap(sheet, PlantPriority::edibles);
    EXPECT_EQ(sheet.selected(), std::vector<PlantPriority>{PlantPriority::annuals});
}

TEST(RecommendationPrefsSheetTest, CancelSavesNothingAndAFailedSaveKeepsTheSheet) {
    int saves = 0;
    RecommendationPrefsSheet sheet({}, false, [&](const RecommendationPrefsData&) {
        return onData([&saves] {
            ++saves;
            throw std::runtime_error("disk full");
        });
    });
    QSignalSpy finished(&sheet, &RecommendationPrefsSheet::finished);
    auto* save = sheet.findChild<QPushButton*>("prefsSave");
    save->click();
    EXPECT_FALSE(save->isEnabled()) << "one write per press";
    test::drainData();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(save->isEnabled()) << "a failed save can be tried again";
    EXPECT_EQ(finished.count(), 0) << "the sheet stays open";
    sheet.findChild<QPushButton*>("prefsCancel")->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace vd
