/*
 * Checks the static lookups of FinanceLabels by passing literal inputs and comparing whole
 * results, so the order of a returned list counts as much as its content. The tests share no state
 * and need no database, and the moment and language of a relative time are passed in. Tests with
 * many cases loop over a local table in which one row is one call.
 */
#include "data/services/finance/public/finance_labels.h"

#include "data/helpers/money.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using C = FinanceCategory;

TEST(FinanceLabels, CategoriesOfferedFollowTheAnimalsKept) {
    struct Case {
        FinanceEntryType type;
        bool bees, chickens, other;
        std::vector<C> expected;
    };
    // The entry type and the animals both shape the list: keeping chickens adds vetMedical to the
    // expenses but eggSale to the sales.
    const Case cases[] = {
        {FinanceEntryType::expense,
         false,
         false,
         false,
         {C::feed, C::seed, C::equipment, C::labor, C::other}},
        {FinanceEntryType::expense,
         false,
         true,
         false,
         {C::feed, C::seed, C::equipment, C::vetMedical, C::labor, C::other}},
        {FinanceEntryType::sale, false, true, false, {C::produceSale, C::eggSale, C::other}},
        {FinanceEntryType::sale,
         true,
         false,
         true,
         {C::produceSale, C::honeySale, C::milkSale, C::meatSale, C::fiberSale, C::livestockSale, C::other}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceLabels::categoriesFor(c.type, c.bees, c.chickens, c.other), c.expected);
    EXPECT_EQ(FinanceLabels::categoryLabel(C::fiberSale), QStringLiteral("Wool/fiber sale"));
    EXPECT_EQ(FinanceLabels::domainLabel(FinanceDomain::cow), QStringLiteral("Cattle"));
}

TEST(FinanceLabels, TheUnitFollowsTheCategoryUnlessItIsTheUsersOwn) {
    struct Case {
        const char* unit;
        C from, to;
        std::optional<QString> expected;
    };
    // An empty string as the result clears the unit, while nullopt leaves what the user typed.
    // "bag" is the unit of feed, so it gives way to "packet" for seed, even with blanks around it;
    // "sack" is not, so it stays.
    const Case cases[] = {
        {"bag", C::feed, C::seed, QStringLiteral("packet")},
        {"  bag ", C::feed, C::seed, QStringLiteral("packet")},
        {"", C::feed, C::seed, QStringLiteral("packet")},
        {"sack", C::feed, C::seed, std::nullopt},
        {"bag", C::feed, C::equipment, QString()},
        {"", C::equipment, C::feed, QStringLiteral("bag")},
        {"box", C::equipment, C::feed, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceLabels::retargetedQuantityUnit(QString::fromLatin1(c.unit), c.from, c.to),
                  c.expected)
            << c.unit;
}

TEST(FinanceLabels, DomainsOfferedAndInferred) {
    EXPECT_EQ(FinanceLabels::domainsFor(false, true, {LivestockKind::cow, LivestockKind::goat}),
              (std::vector<FinanceDomain>{FinanceDomain::plants, FinanceDomain::poultry, FinanceDomain::cow,
                                          FinanceDomain::goat}));
    EXPECT_EQ(FinanceLabels::inferredDomain(C::honeySale), FinanceDomain::bees);
    EXPECT_EQ(FinanceLabels::inferredDomain(C::eggSale), FinanceDomain::poultry);
    EXPECT_EQ(FinanceLabels::inferredDomain(C::produceSale), FinanceDomain::plants);
    // Livestock of several kinds can be sold under this one category, so it points to no single
    // domain.
    EXPECT_EQ(FinanceLabels::inferredDomain(C::livestockSale), std::nullopt);
}

TEST(FinanceLabels, TimeAgo) {
    const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
    struct Case {
        qint64 hoursAgo;
        const char* expected;
    };
    // The rows sit on the edges between units: 13 days are still days and 14 are 2 weeks, 59 days
    // hold 8 full weeks and 60 turn to months. Months round to the nearest, as 75 / 30 = 2.5 gives
    // 3 while 729 / 30 = 24.3 gives 24. A time in the future reads as today.
    const Case cases[] = {{23, "today"},
                          {-24, "today"},
                          {30, "1 day ago"},
                          {13 * 24, "13 days ago"},
                          {14 * 24, "2 weeks ago"},
                          {59 * 24, "8 weeks ago"},
                          {60 * 24, "2 months ago"},
                          {75 * 24, "3 months ago"},
                          {729 * 24, "24 months ago"},
                          {730 * 24, "2 years ago"}};
    for (const Case& c : cases)
        EXPECT_EQ(FinanceLabels::timeAgo(now.addSecs(-c.hoursAgo * 3600), now, QStringLiteral("en")),
                  QString::fromLatin1(c.expected))
            << c.hoursAgo;
}

TEST(FinanceLabels, OtherCurrenciesAreNamedNotConverted) {
    EXPECT_EQ(FinanceLabels::notConvertedText(*Money::parse(QStringLiteral("50"), QStringLiteral("EUR"))),
              QStringLiteral("+ 50.00 EUR, not converted"));
    EXPECT_EQ(FinanceLabels::leftOutText(1, QStringLiteral("en")),
              QStringLiteral("1 entry left out: its amount cannot be read"));
}

} // namespace
} // namespace vd
