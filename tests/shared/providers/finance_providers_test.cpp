#include "shared/providers/finance_providers.h"

#include "data/tables/finance_entries_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"

namespace vd {
namespace {

const QTimeZone kProvidersZone("Europe/Berlin");
const QDateTime kProvidersNow(QDate(2026, 3, 15), QTime(10, 0), kProvidersZone);

// The scoped finance providers over a real file: entries of one place, of no place and of
// another; the scope leaves out every entry not of its place.
class ScopedFinanceProvidersTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kProvidersNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addProperty(db(), QStringLiteral("farm"));
        add("home-feed", FinanceEntryType::expense, 10, "home", kProvidersNow.addDays(-1));
        add("farm-feed", FinanceEntryType::expense, 20, "farm", kProvidersNow.addDays(-2));
        add("loose-sale", FinanceEntryType::sale, 40, nullptr, kProvidersNow.addDays(-3));
        add("home-january", FinanceEntryType::sale, 7, "home",
            QDateTime(QDate(2026, 1, 10), QTime(12, 0), kProvidersZone));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    void add(const char* id, FinanceEntryType type, double amount, const char* place, const QDateTime& at) {
        db().financeEntries().insert(FinanceEntriesCompanion{
            .id = QString::fromLatin1(id),
            .entryType = type,
            .amount = amount,
            .currencyCode = QStringLiteral("USD"),
            .occurredAt = at,
            .category = type == FinanceEntryType::sale ? FinanceCategory::eggSale : FinanceCategory::feed,
            .propertyId = place ? std::optional<QString>(QString::fromLatin1(place)) : std::nullopt,
            .createdAt = at,
            .updatedAt = at});
    }
    static std::optional<QString> scopeOf(const char* place) {
        return place ? std::optional<QString>(QString::fromLatin1(place)) : std::nullopt;
    }
    // The provider's value once it has one (the event loop runs meanwhile).
    template <class P> auto valueOf(const P& provider) {
        using V = std::decay_t<decltype(m_container->read(provider).value())>;
        std::optional<V> value;
        auto sub = m_container->listen(
            provider,
            [&](const auto& v) {
                if (v.hasValue())
                    value = v.value();
            },
            true);
        EXPECT_TRUE(waitFor([&] { return value.has_value(); }));
        return value.value_or(V{});
    }
};

TEST_F(ScopedFinanceProvidersTest, EachScopeKeepsItsPlacesEntriesOnly) {
    struct Case {
        const char* scope;
        const char* monthExpenses;
        const char* monthSales;
    };
    const Case cases[] = {
        {nullptr, "30.00", "40.00"},
        {"home", "10.00", "0.00"},
        {"farm", "20.00", "0.00"},
        {"nowhere", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope ? c.scope : "every location");
        const FinanceTotals totals = valueOf(scopedFinanceMonthTotalsProvider(scopeOf(c.scope)));
        EXPECT_EQ(totals.expenses.sumOf(QStringLiteral("USD")).toFixedText(),
                  QString::fromLatin1(c.monthExpenses));
        EXPECT_EQ(totals.sales.sumOf(QStringLiteral("USD")).toFixedText(), QString::fromLatin1(c.monthSales));
    }
}

TEST_F(ScopedFinanceProvidersTest, TheSixMonthNetIsOfTheScopeAndFollowsAWrite) {
    const auto netOf = [](const std::vector<FinanceMonthNet>& months, int month) {
        for (const auto& m : months)
            if (m.month == month)
                return m.net.toFixedText();
        return QStringLiteral("missing");
    };
    const auto home = valueOf(financeMonthlyNetProvider(scopeOf("home")));
    ASSERT_EQ(home.size(), 6u);
    EXPECT_EQ(home.front().month, 10);
    EXPECT_EQ(home.back().month, 3);
    EXPECT_EQ(netOf(home, 3), QStringLiteral("-10.00"));
    EXPECT_EQ(netOf(home, 1), QStringLiteral("7.00"));
    EXPECT_EQ(netOf(valueOf(financeMonthlyNetProvider(std::nullopt)), 3), QStringLiteral("10.00"));

    std::optional<std::vector<FinanceMonthNet>> latest;
    auto sub = m_container->listen(
        financeMonthlyNetProvider(scopeOf("home")),
        [&](const AsyncValue<std::vector<FinanceMonthNet>>& v) {
            if (v.hasValue())
                latest = v.value();
        },
        true);
    add("home-sale", FinanceEntryType::sale, 25, "home", kProvidersNow.addDays(-1));
    ASSERT_TRUE(waitFor([&] { return latest && netOf(*latest, 3) == QStringLiteral("15.00"); }));
}

} // namespace
} // namespace vd
