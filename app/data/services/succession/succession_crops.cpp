/*
 * Answers questions about a crop from two fixed tables, by name alone. Interval and maturity come
 * from the single best row that lookUp finds, whereas heat sensitivity and frost allowance scan
 * the rows for a match with the wanted trait, so they can rest on a different row. Advice tries
 * its own smaller table first and falls back to heat sensitivity. Names pass through keyOf before
 * they are compared.
 */
#include "data/services/succession/public/succession_crops.h"

#include "l10n/app_language.h"
#include "l10n/app_localizations.h"

namespace vd {

namespace {

// A bySeason row gives no frost answer of its own; the season role passed by the caller then
// decides.
enum class FrostClass { bySeason, tender, hardy };

// The key has to be stored trimmed and in lower case, since names are brought to that form and
// then compared case-sensitively.
struct SuccessionCrop {
    const char* key;
    int intervalDays;
    int maturityDays;
    bool heatSensitive;
    FrostClass frost;
};

// The lookup order matters where keys contain each other.
constexpr SuccessionCrop kCrops[] = {
    {"lettuce", 14, 50, true, FrostClass::bySeason},
    {"arugula", 14, 40, true, FrostClass::hardy},
    {"spinach", 14, 42, true, FrostClass::hardy},
    {"bok choy / asian greens", 14, 45, true, FrostClass::bySeason},
    {"asian greens", 14, 45, true, FrostClass::bySeason},
    {"mustard greens", 14, 40, true, FrostClass::hardy},
    {"mesclun", 14, 35, true, FrostClass::bySeason},
    {"salad mix", 14, 35, true, FrostClass::bySeason},
    {"cilantro", 14, 45, true, FrostClass::bySeason},
    {"dill", 21, 60, false, FrostClass::bySeason},
    {"radish", 10, 28, true, FrostClass::hardy},
    {"turnip", 14, 50, true, FrostClass::hardy},
    {"beet", 21, 55, false, FrostClass::bySeason},
    {"carrot", 21, 70, true, FrostClass::bySeason},
    {"bush bean", 14, 55, false, FrostClass::tender},
    {"pole bean", 21, 65, false, FrostClass::tender},
    {"bean", 14, 55, false, FrostClass::tender},
    {"kale", 28, 55, false, FrostClass::hardy},
    {"swiss chard", 28, 55, false, FrostClass::bySeason},
    {"sweet corn", 14, 75, false, FrostClass::tender},
    {"corn", 14, 75, false, FrostClass::tender},
    {"cucumber", 21, 58, false, FrostClass::tender},
    {"summer squash / zucchini", 21, 50, false, FrostClass::tender},
    {"summer squash", 21, 50, false, FrostClass::tender},
    {"zucchini", 21, 50, false, FrostClass::tender},
    {"peas", 14, 60, true, FrostClass::bySeason},
    {"snap pea", 14, 60, true, FrostClass::bySeason},
    {"snow pea", 14, 60, true, FrostClass::bySeason},
    {"sugar snap pea", 14, 60, true, FrostClass::bySeason},
    {"english pea", 14, 60, true, FrostClass::bySeason},
    {"garden pea", 14, 60, true, FrostClass::bySeason},
    {"field pea", 14, 60, true, FrostClass::bySeason},
    {"shelling pea", 14, 60, true, FrostClass::bySeason},
    {"green onion", 21, 60, false, FrostClass::hardy},
    {"green onions", 21, 60, false, FrostClass::hardy},
    {"scallion", 21, 60, false, FrostClass::hardy},
    {"scallions", 21, 60, false, FrostClass::hardy},
    {"bunching onion", 21, 60, false, FrostClass::hardy},
    {"basil", 21, 55, false, FrostClass::tender},
};

struct Advice {
    const char* key;
    SuccessionAdvice advice;
};
constexpr Advice kAdvice[] = {
    {"sweet corn", SuccessionAdvice::corn},      {"corn", SuccessionAdvice::corn},
    {"cucumber", SuccessionAdvice::cucumber},    {"summer squash / zucchini", SuccessionAdvice::squash},
    {"summer squash", SuccessionAdvice::squash}, {"zucchini", SuccessionAdvice::squash},
    {"basil", SuccessionAdvice::basil},
};

QString keyOf(const QString& cropName) {
    return cropName.trimmed().toLower();
}

// The exact key, else the longest contained key (first on equal length).
template <class Row, std::size_t N> const Row* lookUp(const Row (&rows)[N], const QString& cropName) {
    // An empty name contains no key and ends as null. Containment ignores word borders, so
    // "popcorn" takes the "corn" row.
    const QString name = keyOf(cropName);
    const Row* best = nullptr;
    for (const Row& row : rows) {
        const QLatin1String key(row.key);
        if (name == key)
            return &row;
        // Strictly longer, so the earlier row wins a tie. "Sugar Snap Peas" contains "peas" (4),
        // "snap pea" (8) and "sugar snap pea" (14), and gets the last.
        if (name.contains(key) && (!best || qstrlen(row.key) > qstrlen(best->key)))
            best = &row;
    }
    return best;
}

// Expects a name that keyOf has already normalised; unlike lookUp, it does not do so itself.
bool nameHas(const QString& name, const char* key, bool exact) {
    return exact ? name == QLatin1String(key) : name.contains(QLatin1String(key));
}

} // namespace

// No match gives no value rather than a default, and SuccessionService::suggestions leaves such a
// crop out.
std::optional<int> successionIntervalFor(const QString& cropName) {
    const auto* row = lookUp(kCrops, cropName);
    return row ? std::optional<int>(row->intervalDays) : std::nullopt;
}

int successionMaturityDaysFor(const QString& cropName) {
    const auto* row = lookUp(kCrops, cropName);
    return row ? row->maturityDays : 60;
}

bool isHeatSensitiveSuccessionCrop(const QString& cropName) {
    const QString name = keyOf(cropName);
    // One sensitive key anywhere in the name is enough, even when lookUp would choose another row:
    // "swiss chard and spinach" takes its interval from swiss chard but is heat-sensitive through
    // spinach.
    for (const auto& row : kCrops)
        if (row.heatSensitive && nameHas(name, row.key, false))
            return true;
    return false;
}

int successionFrostAllowanceFor(const QString& cropName, std::optional<SeasonRole> role) {
    const QString name = keyOf(cropName);
    // Exact names are tried before contained ones, and tender before hardy within each pass, so a
    // mixed name such as "basil and kale" gets the tender -14, not 28.
    for (bool exact : {true, false}) {
        for (FrostClass wanted : {FrostClass::tender, FrostClass::hardy})
            for (const auto& row : kCrops)
                if (row.frost == wanted && nameHas(name, row.key, exact))
                    return wanted == FrostClass::tender ? -14 : 28;
    }
    // Reached by unknown crops and bySeason rows: "lettuce" gives -14 for a warm-season role and 7
    // for another role or none.
    return role == SeasonRole::warmSeason ? -14 : 7;
}

std::optional<SuccessionAdvice> successionAdviceFor(const QString& cropName) {
    if (const auto* row = lookUp(kAdvice, cropName))
        return row->advice;
    // Comes second so that a crop with advice of its own keeps it. A row in kCrops does not
    // guarantee advice: "kale" has an interval but ends with none.
    if (isHeatSensitiveSuccessionCrop(cropName))
        return SuccessionAdvice::heatSensitive;
    return std::nullopt;
}

std::optional<QString> successionGuidanceFor(const QString& cropName, const AppLocalizations* texts) {
    const auto advice = successionAdviceFor(cropName);
    if (!advice)
        return std::nullopt;
    const AppLocalizations& t = texts ? *texts : lookupAppLocalizations(AppLanguage::fallback);
    switch (*advice) {
    case SuccessionAdvice::corn:
        return t.successionAdviceCorn();
    case SuccessionAdvice::cucumber:
        return t.successionAdviceCucumber();
    case SuccessionAdvice::squash:
        return t.successionAdviceSquash();
    case SuccessionAdvice::basil:
        return t.successionAdviceBasil();
    case SuccessionAdvice::heatSensitive:
        return t.successionAdviceHeatSensitive();
    }
    // Reached only when no case matches, so an advice value added without its case would yield no
    // text.
    return std::nullopt;
}

} // namespace vd
