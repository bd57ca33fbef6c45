#include "data/services/finance/public/finance_labels.h"

#include "data/helpers/money.h"
#include "data/reference/currency_by_country.h"
#include "l10n/message_format.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vd {

namespace {

enum class FinanceBook { expense, sale, both };
// Who is offered a category: everyone, or a household keeping some animals.
enum class OfferedTo { everyone, anyAnimals, bees, chickens, otherAnimals };

struct CategoryRow {
    FinanceCategory category;
    std::string_view label;
    FinanceBook book;
    OfferedTo offeredTo;
    std::string_view defaultUnit;
};

// Enum order.
constexpr std::array<CategoryRow, 13> kCategoryRows{{
    {FinanceCategory::feed, "Feed", FinanceBook::expense, OfferedTo::everyone, "bag"},
    {FinanceCategory::seed, "Seed", FinanceBook::expense, OfferedTo::everyone, "packet"},
    {FinanceCategory::equipment, "Equipment", FinanceBook::expense, OfferedTo::everyone, ""},
    {FinanceCategory::vetMedical, "Vet or medical", FinanceBook::expense, OfferedTo::anyAnimals, ""},
    {FinanceCategory::labor, "Labor", FinanceBook::expense, OfferedTo::everyone, "hr"},
    {FinanceCategory::produceSale, "Produce sale", FinanceBook::sale, OfferedTo::everyone, "lb"},
    {FinanceCategory::livestockSale, "Livestock sale", FinanceBook::sale, OfferedTo::otherAnimals, "head"},
    {FinanceCategory::eggSale, "Egg sale", FinanceBook::sale, OfferedTo::chickens, "dozen"},
    {FinanceCategory::honeySale, "Honey sale", FinanceBook::sale, OfferedTo::bees, "lb"},
    {FinanceCategory::milkSale, "Milk sale", FinanceBook::sale, OfferedTo::otherAnimals, "gal"},
    {FinanceCategory::meatSale, "Meat sale", FinanceBook::sale, OfferedTo::otherAnimals, "lb"},
    {FinanceCategory::fiberSale, "Wool/fiber sale", FinanceBook::sale, OfferedTo::otherAnimals, "lb"},
    {FinanceCategory::other, "Other", FinanceBook::both, OfferedTo::everyone, ""},
}};

constexpr std::array<FinanceCategory, 6> kExpenseOrder{
    FinanceCategory::feed,       FinanceCategory::seed,  FinanceCategory::equipment,
    FinanceCategory::vetMedical, FinanceCategory::labor, FinanceCategory::other};
constexpr std::array<FinanceCategory, 8> kSaleOrder{
    FinanceCategory::produceSale,   FinanceCategory::eggSale,  FinanceCategory::honeySale,
    FinanceCategory::milkSale,      FinanceCategory::meatSale, FinanceCategory::fiberSale,
    FinanceCategory::livestockSale, FinanceCategory::other};

struct DomainRow {
    FinanceDomain domain;
    std::string_view label;
};

constexpr std::array<DomainRow, 9> kDomainRows{{
    {FinanceDomain::plants, "Plants"},
    {FinanceDomain::bees, "Bees"},
    {FinanceDomain::poultry, "Poultry"},
    {FinanceDomain::goat, "Goats"},
    {FinanceDomain::sheep, "Sheep"},
    {FinanceDomain::pig, "Pigs"},
    {FinanceDomain::cow, "Cattle"},
    {FinanceDomain::rabbit, "Rabbits"},
    {FinanceDomain::otherLivestock, "Other livestock"},
}};

constexpr std::array<std::pair<LivestockKind, FinanceDomain>, 6> kKindDomains{{
    {LivestockKind::goat, FinanceDomain::goat},
    {LivestockKind::sheep, FinanceDomain::sheep},
    {LivestockKind::pig, FinanceDomain::pig},
    {LivestockKind::cow, FinanceDomain::cow},
    {LivestockKind::rabbit, FinanceDomain::rabbit},
    {LivestockKind::other, FinanceDomain::otherLivestock},
}};

constexpr std::array<std::pair<FinanceCategory, FinanceDomain>, 3> kInferredDomains{{
    {FinanceCategory::honeySale, FinanceDomain::bees},
    {FinanceCategory::eggSale, FinanceDomain::poultry},
    {FinanceCategory::produceSale, FinanceDomain::plants},
}};

const CategoryRow& financeCategoryRow(FinanceCategory category) {
    return kCategoryRows[static_cast<std::size_t>(category)];
}

QString financeText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isCategoryOffered(OfferedTo who, bool bees, bool chickens, bool otherAnimals) {
    switch (who) {
    case OfferedTo::everyone:
        return true;
    case OfferedTo::anyAnimals:
        return bees || chickens || otherAnimals;
    case OfferedTo::bees:
        return bees;
    case OfferedTo::chickens:
        return chickens;
    case OfferedTo::otherAnimals:
        return otherAnimals;
    }
    return false;
}

// Halves away from zero, as the elapsed-time wording counts weeks, months and years.
long roundedQuotient(long days, long per) {
    return std::lround(static_cast<double>(days) / static_cast<double>(per));
}

QString countedWords(long count, const char* one, const char* other, const QString& localeName) {
    const bool singular =
        MessageFormat::pluralCategory(localeName, static_cast<int>(count)) == QLatin1String("one");
    return QStringLiteral("%1 %2 ago").arg(count).arg(QLatin1String(singular ? one : other));
}

} // namespace

QString FinanceLabels::categoryLabel(FinanceCategory category) {
    return financeText(financeCategoryRow(category).label);
}

QString FinanceLabels::domainLabel(FinanceDomain domain) {
    return financeText(kDomainRows[static_cast<std::size_t>(domain)].label);
}

bool FinanceLabels::isExpenseCategory(FinanceCategory category) {
    return financeCategoryRow(category).book != FinanceBook::sale;
}

bool FinanceLabels::isSaleCategory(FinanceCategory category) {
    return financeCategoryRow(category).book != FinanceBook::expense;
}

std::vector<FinanceCategory> FinanceLabels::categoriesFor(FinanceEntryType type, bool keepsBees,
                                                          bool keepsChickens, bool keepsOtherAnimals) {
    std::vector<FinanceCategory> out;
    const auto keep = [&](FinanceCategory c) {
        if (isCategoryOffered(financeCategoryRow(c).offeredTo, keepsBees, keepsChickens, keepsOtherAnimals))
            out.push_back(c);
    };
    if (type == FinanceEntryType::expense)
        for (const FinanceCategory c : kExpenseOrder)
            keep(c);
    else
        for (const FinanceCategory c : kSaleOrder)
            keep(c);
    return out;
}

std::optional<QString> FinanceLabels::defaultQuantityUnitFor(FinanceCategory category) {
    const std::string_view unit = financeCategoryRow(category).defaultUnit;
    if (unit.empty())
        return std::nullopt;
    return financeText(unit);
}

std::optional<QString> FinanceLabels::retargetedQuantityUnit(const QString& currentUnit, FinanceCategory from,
                                                             FinanceCategory to) {
    const QString unit = currentUnit.trimmed();
    if (!unit.isEmpty() && unit != defaultQuantityUnitFor(from).value_or(QString()))
        return std::nullopt;
    return defaultQuantityUnitFor(to).value_or(QString());
}

bool FinanceLabels::takesNoQuantity(FinanceCategory category) {
    return category == FinanceCategory::vetMedical || category == FinanceCategory::other;
}

std::optional<FinanceDomain> FinanceLabels::inferredDomain(FinanceCategory category) {
    for (const auto& [c, domain] : kInferredDomains)
        if (c == category)
            return domain;
    return std::nullopt;
}

FinanceDomain FinanceLabels::domainOf(LivestockKind kind) {
    for (const auto& [k, domain] : kKindDomains)
        if (k == kind)
            return domain;
    return FinanceDomain::otherLivestock;
}

std::vector<FinanceDomain> FinanceLabels::domainsFor(bool keepsBees, bool keepsChickens,
                                                     const std::vector<LivestockKind>& ownedKinds) {
    std::vector<FinanceDomain> out{FinanceDomain::plants};
    if (keepsBees)
        out.push_back(FinanceDomain::bees);
    if (keepsChickens)
        out.push_back(FinanceDomain::poultry);
    for (const LivestockKind kind : ownedKinds) {
        const FinanceDomain domain = domainOf(kind);
        if (std::find(out.begin(), out.end(), domain) == out.end())
            out.push_back(domain);
    }
    return out;
}

QString FinanceLabels::timeAgo(const QDateTime& time, const QDateTime& now, const QString& localeName) {
    const long days = static_cast<long>(time.msecsTo(now) / 86'400'000);
    if (days < 1)
        return QStringLiteral("today");
    if (days <= 13)
        return countedWords(days, "day", "days", localeName);
    if (days <= 59)
        return countedWords(roundedQuotient(days, 7), "week", "weeks", localeName);
    if (days >= 730)
        return countedWords(roundedQuotient(days, 365), "year", "years", localeName);
    return countedWords(roundedQuotient(days, 30), "month", "months", localeName);
}

QString FinanceLabels::notConvertedText(const Money& amount) {
    return QStringLiteral("+ %1, not converted").arg(moneyFormat(amount.currencyCode()).format(amount));
}

QString FinanceLabels::leftOutText(int count, const QString& localeName) {
    const bool singular = MessageFormat::pluralCategory(localeName, count) == QLatin1String("one");
    return singular ? QStringLiteral("%1 entry left out: its amount cannot be read").arg(count)
                    : QStringLiteral("%1 entries left out: their amounts cannot be read").arg(count);
}

} // namespace vd
