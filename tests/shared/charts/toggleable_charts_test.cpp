#include "shared/charts/chart_style.h"
#include "shared/charts/chart_style_toggle.h"
#include "shared/charts/sparkline_chart.h"
#include "shared/charts/toggleable_charts.h"
#include "shared/charts/weight_history_card.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "support/temp_database.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

class ToggleableChartsTest : public ::testing::Test {
protected:
    std::unique_ptr<ProviderContainer> container() {
        const QString path = m_db.path();
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    }
    void store(const nlohmann::ordered_json& value) {
        CacheStore(m_db.db()).write(CacheStore::kChartStyle, value);
    }
    std::optional<std::string> stored() {
        const auto entry = CacheStore(m_db.db()).read(CacheStore::kChartStyle);
        return entry && entry->value.is_string() ? std::optional<std::string>(entry->value.get<std::string>())
                                                 : std::nullopt;
    }
    test::TempDatabase m_db;
};

TEST_F(ToggleableChartsTest, TheStoredChoiceDecidesAndAnythingButLineIsBars) {
    struct Case {
        std::optional<nlohmann::ordered_json> value;
        ChartStyle expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, ChartStyle::bar}, {"line", ChartStyle::line}, {"bar", ChartStyle::bar},
        {"pie", ChartStyle::bar},        {7, ChartStyle::bar},
    };
    for (const auto& c : cases) {
        if (c.value)
            store(*c.value);
        auto scope = container();
        ToggleableSeverityChart chart(
            {1, 2, 3}, [](int) { return QColor(Qt::red); }, 120, 5, nullptr, scope.get());
        EXPECT_EQ(chart.shownStyle(), ChartStyle::bar); // while the choice loads
        QTest::qWait(1);                                // let a queued answer land
        EXPECT_TRUE(QTest::qWaitFor([&] { return chart.shownStyle() == c.expected; }, 15000))
            << (c.value ? c.value->dump() : std::string("nothing"));
    }
}

TEST_F(ToggleableChartsTest, TheSwitchMovesEveryChartAndIsRemembered) {
    auto scope = container();
    ToggleableSeverityChart severity(
        {1, std::nullopt, 4}, [](int v) { return v > 3 ? QColor(Qt::red) : QColor(Qt::green); }, 120, 5,
        nullptr, scope.get());
    ToggleablePlainChart plain({1.0, 2.0}, nullptr, scope.get());
    ChartStyleToggle toggle(nullptr, scope.get());
    EXPECT_TRUE(toggle.barButton()->isChecked());
    toggle.lineButton()->click();
    EXPECT_EQ(severity.shownStyle(), ChartStyle::line);
    EXPECT_EQ(plain.shownStyle(), ChartStyle::line);
    EXPECT_TRUE(toggle.lineButton()->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == std::optional<std::string>("line"); }, 2000));
    // The line takes the colour of the last value.
    EXPECT_EQ(severity.line()->lineColor(), QColor(Qt::red));
    toggle.barButton()->click();
    EXPECT_EQ(plain.shownStyle(), ChartStyle::bar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == std::optional<std::string>("bar"); }, 2000));
}

TEST(ToggleablePlainChart, BarMaximum) {
    EXPECT_EQ(ToggleablePlainChart::barMaximum({}), 1.0);
    EXPECT_EQ(ToggleablePlainChart::barMaximum({-2.0, 0.0, std::nullopt}), 1.0);
    EXPECT_EQ(ToggleablePlainChart::barMaximum({2.0, std::nullopt, 4.5}), 4.5);
}

QString labelText(QWidget& root, const char* name) {
    auto* label = root.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(WeightHistoryCard, OnePointShowsValueAndDateOnly) {
    ProviderContainer scope;
    WeightHistoryCard card({{QDateTime(QDate(2026, 3, 5), QTime(9, 0)), QStringLiteral("kg"), 20}},
                           QStringLiteral("Weight"), nullptr, &scope);
    EXPECT_EQ(labelText(card, "weightLatest"), QStringLiteral("20 kg"));
    EXPECT_EQ(labelText(card, "weightDate"), QStringLiteral("Mar 5, 2026"));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("weightChange")), nullptr);
    EXPECT_EQ(card.findChild<ChartStyleToggle*>(), nullptr);
    EXPECT_EQ(card.findChild<ToggleablePlainChart*>(), nullptr);
}

TEST(WeightHistoryCard, TwoPointsShowTheChangeTheSwitchAndTheChart) {
    ProviderContainer scope;
    const QDate day(2026, 3, 5);
    WeightHistoryCard loss({{QDateTime(day.addDays(-7), QTime(9, 0)), QStringLiteral("kg"), 20},
                            {QDateTime(day, QTime(9, 0)), QStringLiteral("kg"), 19.5}},
                           QStringLiteral("Weight"), nullptr, &scope);
    EXPECT_EQ(labelText(loss, "weightLatest"), QStringLiteral("19.5 kg"));
    EXPECT_EQ(labelText(loss, "weightChange"), QStringLiteral("-0.5"));
    EXPECT_EQ(loss.findChild<QLabel*>(QStringLiteral("weightChange"))->palette().color(QPalette::WindowText),
              activeColorScheme().error);
    EXPECT_NE(loss.findChild<ChartStyleToggle*>(), nullptr);
    EXPECT_NE(loss.findChild<ToggleablePlainChart*>(), nullptr);
    WeightHistoryCard same(
        {{QDateTime(day, QTime(8, 0)), std::nullopt, 12}, {QDateTime(day, QTime(9, 0)), std::nullopt, 12}},
        QStringLiteral("Weight"), nullptr, &scope);
    EXPECT_EQ(labelText(same, "weightLatest"), QStringLiteral("12"));
    EXPECT_EQ(labelText(same, "weightChange"), QStringLiteral("+0"));
    WeightHistoryCard none({}, QStringLiteral("Weight"), nullptr, &scope);
    EXPECT_TRUE(none.isHidden());
}

TEST(WeightHistoryCard, ValueFormatting) {
    EXPECT_EQ(WeightHistoryCard::formatValue(12), QStringLiteral("12"));
    EXPECT_EQ(WeightHistoryCard::formatValue(-2), QStringLiteral("-2"));
    EXPECT_EQ(WeightHistoryCard::formatValue(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(WeightHistoryCard::formatValue(12.04), QStringLiteral("12.0"));
    EXPECT_EQ(WeightHistoryCard::formatValue(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(WeightHistoryCard::formatChange(0), QStringLiteral("+0"));
    EXPECT_EQ(WeightHistoryCard::formatChange(1.25), QStringLiteral("+1.3"));
}

} // namespace
} // namespace vd
