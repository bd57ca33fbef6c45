#include "features/plants/catalogue/variety_merge_prompt.h"

#include "support/catalogue_rows.h"
#include "support/modal_driver.h"
#include "support/plant_screen_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace vd {
namespace {

class VarietyMergePromptTest : public test::PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        resetVarietyMergePromptForTesting();
        test::addCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        test::addVariety(
            db(),
            {.id = QStringLiteral("a"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("Roma")});
        test::addVariety(db(), {.id = QStringLiteral("b"),
                                .cropId = QStringLiteral("tom"),
                                .name = QStringLiteral("roma "),
                                .source = SourceKind::user,
                                .createdAt = 10});
    }
    void TearDown() override {
        resetVarietyMergePromptForTesting();
        PlantScreenTest::TearDown();
    }
    // One start-up: the prompt runs and `act` answers its sheet; whether a sheet was shown.
    bool startUp(std::function<void(QWidget*)> act) {
        resetVarietyMergePromptForTesting();
        bool shown = false;
        test::ModalDriver driver([&](QWidget* sheet) {
            shown = true;
            act(sheet);
        });
        maybeShowVarietyMergePrompt(&window, std::make_shared<GardenDatabase>(temp.path()));
        QTest::qWait(600);
        pump();
        return shown;
    }
    std::int64_t varieties() { return test::countOf(db(), QStringLiteral("SELECT COUNT(*) FROM varieties")); }
};

TEST_F(VarietyMergePromptTest, NotNowOffersTheSameGroupAtTheNextStart) {
    auto notNow = [](QWidget* sheet) {
        sheet->findChild<QPushButton*>(QStringLiteral("mergeNotNow"))->click();
    };
    EXPECT_TRUE(startUp(notNow));
    EXPECT_EQ(varieties(), 2);
    EXPECT_TRUE(startUp(notNow));
}

TEST_F(VarietyMergePromptTest, RunsOncePerRun) {
    EXPECT_TRUE(startUp(
        [](QWidget* sheet) { sheet->findChild<QPushButton*>(QStringLiteral("mergeNotNow"))->click(); }));
    bool again = false;
    test::ModalDriver driver([&](QWidget* sheet) {
        again = true;
        sheet->findChild<QPushButton*>(QStringLiteral("mergeNotNow"))->click();
    });
    maybeShowVarietyMergePrompt(&window, std::make_shared<GardenDatabase>(temp.path()));
    QTest::qWait(400);
    EXPECT_FALSE(again);
}

TEST_F(VarietyMergePromptTest, MergingFoldsTheGroupAndSaysSo) {
    EXPECT_TRUE(startUp([](QWidget* sheet) {
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("mergeConfirm"));
        EXPECT_EQ(confirm->text(), QStringLiteral("Merge 1"));
        confirm->click();
    }));
    EXPECT_EQ(varieties(), 1);
    EXPECT_EQ(snack(), QStringLiteral("Merged 1 duplicate variety."));
    EXPECT_FALSE(startUp([](QWidget*) {}));
}

TEST_F(VarietyMergePromptTest, AnUntickedGroupIsRememberedAsKeptApart) {
    EXPECT_TRUE(startUp([](QWidget* sheet) {
        sheet->findChild<QCheckBox*>(QStringLiteral("mergeGroupCheck"))->setChecked(false);
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("mergeConfirm"));
        EXPECT_EQ(confirm->text(), QStringLiteral("Keep all as they are"));
        confirm->click();
    }));
    EXPECT_EQ(varieties(), 2);
    EXPECT_FALSE(startUp(
        [](QWidget* sheet) { sheet->findChild<QPushButton*>(QStringLiteral("mergeNotNow"))->click(); }));
}

} // namespace
} // namespace vd
