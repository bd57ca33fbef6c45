#include "shared/chores/top_up_sheet.h"
#include "shared/chores/watered_sheet.h"

#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vd;

namespace {

const QDateTime kChoresNow(QDate(2026, 6, 10), QTime(9, 30));

class ChoreSheetsTest : public ::testing::Test {
protected:
    ScopedClock clock{kChoresNow.toUTC()};
};

struct TopUpCase {
    const char* amount;
    const char* unit;
    const char* button;
    std::optional<double> expectedAmount;
    std::optional<QString> expectedUnit;
};

TEST_F(ChoreSheetsTest, TopUpLogsThePlainTopUpOrTheAmount) {
    const std::vector<TopUpCase> cases{
        {"", "", "topUpDoneButton", std::nullopt, std::nullopt},
        {"12", " lb ", "topUpLogAmountButton", 12.0, QStringLiteral("lb")},
        {"2.5", "  ", "topUpLogAmountButton", 2.5, std::nullopt},
        {".", "lb", "topUpLogAmountButton", std::nullopt, std::nullopt},
        {"1.2.3", "lb", "topUpLogAmountButton", std::nullopt, std::nullopt},
    };
    for (const TopUpCase& c : cases) {
        TopUpSheet sheet(
            {QStringLiteral("grass"), QStringLiteral("Feed top-up"), QStringLiteral("lb"), std::nullopt});
        std::optional<TopUpResult> result;
        QObject::connect(&sheet, &TopUpSheet::finished, [&](const TopUpResult& r) { result = r; });
        sheet.findChild<QLineEdit*>("topUpAmount")->setText(QString::fromUtf8(c.amount));
        sheet.findChild<QLineEdit*>("topUpUnit")->setText(QString::fromUtf8(c.unit));
        sheet.findChild<QPushButton*>(c.button)->click();
        ASSERT_TRUE(result) << c.amount;
        EXPECT_EQ(result->amount, c.expectedAmount) << c.amount;
        EXPECT_EQ(result->unit, c.expectedUnit) << c.amount;
        EXPECT_FALSE(result->diet);
        ASSERT_TRUE(result->date);
        EXPECT_EQ(result->date->date(), kChoresNow.date());
    }
}

TEST_F(ChoreSheetsTest, TopUpAmountTakesDigitsAndPointsOnly) {
    TopUpSheet sheet({QStringLiteral("water_drop"), QStringLiteral("Water top-up")});
    auto* amount = sheet.findChild<QLineEdit*>("topUpAmount");
    auto* log = sheet.findChild<QPushButton*>("topUpLogAmountButton");
    EXPECT_FALSE(log->isEnabled());
    QTest::keyClicks(amount, "1a2,.5");
    EXPECT_EQ(amount->text(), "12.5");
    EXPECT_TRUE(log->isEnabled());
    EXPECT_EQ(sheet.findChild<QLineEdit*>("topUpUnit")->text(), "");
}

TEST_F(ChoreSheetsTest, TopUpBackDatedShowsTheDayAndCarriesIt) {
    TopUpSheet sheet({QStringLiteral("grass"), QStringLiteral("Feed top-up")});
    auto* dateButton = sheet.findChild<QPushButton*>("topUpDateButton");
    EXPECT_EQ(dateButton->text(), "Today");
    sheet.setDate(QDate(2026, 6, 9));
    EXPECT_EQ(dateButton->text(), "On Tue, Jun 9");
    std::optional<TopUpResult> result;
    QObject::connect(&sheet, &TopUpSheet::finished, [&](const TopUpResult& r) { result = r; });
    sheet.findChild<QPushButton*>("topUpDoneButton")->click();
    ASSERT_TRUE(result && result->date);
    EXPECT_EQ(result->date->date(), QDate(2026, 6, 9));
}

TEST_F(ChoreSheetsTest, TheDietButtonOnlyWithALabel) {
    TopUpSheet plain({QStringLiteral("water_drop"), QStringLiteral("Water top-up")});
    EXPECT_FALSE(plain.findChild<QPushButton*>("topUpDietButton"));
    TopUpSheet feed({QStringLiteral("grass"), QStringLiteral("Feed top-up"), std::nullopt,
                     QStringLiteral("Manage diet")});
    std::optional<TopUpResult> result;
    QObject::connect(&feed, &TopUpSheet::finished, [&](const TopUpResult& r) { result = r; });
    feed.findChild<QPushButton*>("topUpDietButton")->click();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->diet);
    EXPECT_FALSE(result->date);
    EXPECT_FALSE(result->amount);
}

TEST_F(ChoreSheetsTest, ADismissedSheetGivesNothing) {
    QWidget window;
    window.show();
    test::ModalDriver driver([](QWidget* modal) { static_cast<BottomSheet*>(modal)->reject(); });
    EXPECT_FALSE(showTopUpSheet(&window, {QStringLiteral("grass"), QStringLiteral("Feed top-up")}));
    EXPECT_TRUE(driver.fired());
}

TEST(WateredSheetTest, AmountsInEitherUnits) {
    EXPECT_EQ(waterAmountText(0.5, Units::metric), "12.7 mm");
    EXPECT_EQ(waterAmountText(0.5, Units::imperial), "0.50\"");
    WateredSheet sheet({{"p1", "Tomatoes", 0.5}}, Units::metric);
    bool found = false;
    for (QLabel* l : sheet.findChildren<QLabel*>())
        found |= l->text().contains(QStringLiteral("needs ~12.7 mm"));
    EXPECT_TRUE(found);
    EXPECT_EQ(sheet.findChild<QPushButton*>("wateredGoodSoak")->text(), "Good soak · 13 mm");
    WateredSheet imperial({}, Units::imperial);
    EXPECT_EQ(imperial.findChild<QPushButton*>("wateredQuickSplash")->text(),
              QString::fromUtf8("Quick splash · ¼\""));
}

TEST(WateredSheetTest, WithoutPlantsEverythingIsWateredAndNoScope) {
    WateredSheet sheet({}, Units::imperial);
    EXPECT_TRUE(sheet.findChildren<QCheckBox*>().isEmpty());
    auto* main = sheet.findChild<QPushButton*>("wateredMainButton");
    EXPECT_EQ(main->text(), "I watered everything");
    std::optional<WateredResult> result;
    QObject::connect(&sheet, &WateredSheet::finished, [&](const WateredResult& r) { result = r; });
    sheet.findChild<QPushButton*>("wateredDeepSoak")->click();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->depthInches, 1.0);
    EXPECT_FALSE(result->scope);
}

TEST(WateredSheetTest, UncheckedPlantsAreLeftOutAndNoneBlocksLogging) {
    WateredSheet sheet({{"p1", "Tomatoes", 0.5}, {"p2", "Basil", 0.25}, {"p3", "Kale", 0.3}},
                       Units::imperial);
    auto* main = sheet.findChild<QPushButton*>("wateredMainButton");
    auto* soak = sheet.findChild<QPushButton*>("wateredGoodSoak");
    EXPECT_EQ(main->text(), "I watered the checked ones");
    auto* p1 = sheet.findChild<QCheckBox*>("wateredPlant_p1");
    auto* p2 = sheet.findChild<QCheckBox*>("wateredPlant_p2");
    auto* p3 = sheet.findChild<QCheckBox*>("wateredPlant_p3");
    p1->click();
    p2->click();
    p3->click();
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(soak->isEnabled());
    p2->click();
    p1->click();
    EXPECT_TRUE(main->isEnabled());
    std::optional<WateredResult> result;
    QObject::connect(&sheet, &WateredSheet::finished, [&](const WateredResult& r) { result = r; });
    soak->click();
    ASSERT_TRUE(result && result->scope);
    EXPECT_EQ(*result->scope, (QStringList{"p2", "p1"})) << "in the order they were ticked again";
    EXPECT_EQ(result->depthInches, 0.5);
}

} // namespace
