#include "shared/cost_field.h"

#include "shared/providers/finance_providers.h"
#include "shared/providers/providers.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

struct CostFieldCase {
    const char* typed;
    std::optional<double> amount;
};

TEST(CostFieldTest, OnlyAPositiveNumberIsACost) {
    ProviderContainer container({effectiveCurrencyProvider.overrideWithValue(QStringLiteral("CAD"))});
    CostField field(nullptr, &container);
    EXPECT_EQ(field.prefixText(), QStringLiteral("CA$"));
    EXPECT_EQ(field.currencyCode(), QStringLiteral("CAD"));
    const CostFieldCase cases[] = {
        {"12.50", 12.5},     {"", std::nullopt},      {"0", std::nullopt}, {"0.0", std::nullopt},
        {".", std::nullopt}, {"1.2.3", std::nullopt}, {"7", 7.0},
    };
    for (const auto& c : cases) {
        field.edit()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(field.amount(), c.amount) << c.typed;
    }
    // Letters and signs are refused as they are typed.
    field.edit()->clear();
    QTest::keyClicks(field.edit(), QStringLiteral("-4a2"));
    EXPECT_EQ(field.edit()->text(), QStringLiteral("42"));
}

TEST(CostFieldTest, ACurrencyWithoutASymbolShowsItsCode) {
    ProviderContainer container({effectiveCurrencyProvider.overrideWithValue(QStringLiteral("SAR"))});
    CostField field(nullptr, &container);
    EXPECT_EQ(field.prefixText(), QStringLiteral("SAR"));
}

} // namespace
} // namespace vd
