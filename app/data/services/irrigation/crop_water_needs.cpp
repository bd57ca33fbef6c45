/*
 * Answers how much water a crop uses against reference evapotranspiration and how deep its roots
 * reach. Both answers take the same path: the crop's names are looked up in a constant table
 * through a cache, then its use decides, then a fixed number. The root depth is next scaled by the
 * planting's age, and the aggregates average over plantings. The two caches are the only state
 * that changes, and each is guarded by its own mutex.
 */
#include "data/services/irrigation/crop_water_needs.h"

#include "data/services/advisories/public/host_crop_match.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string_view>

namespace vd {

namespace {

struct NamedValue {
    std::string_view name;
    double value;
};

// FAO-56 Table 12 mid-season coefficients (Kc mid), rounded for home gardens, under the
// catalogue's own crop names (a name's alternatives count: "plum" is Plum / pluot).
constexpr NamedValue kCropKc[] = {
    {"citrus", 0.85},
    {"grape", 0.85},
    {"strawberry", 0.85},
    {"melon", 1.05},
    {"radish", 0.9},
    {"asparagus", 0.95},
    {"cucumber", 1.0},
    {"summer squash", 1.0},
    {"winter squash", 1.0},
    {"squash (moschata)", 1.0},
    {"pumpkin", 1.0},
    {"lettuce", 1.0},
    {"asian greens", 1.0},
    {"spinach", 1.0},
    {"swiss chard", 1.0},
    {"garlic", 1.0},
    {"leek", 1.0},
    {"beet", 1.05},
    {"watermelon", 1.0},
    {"sweet pepper", 1.05},
    {"hot pepper", 1.05},
    {"eggplant", 1.05},
    {"bush bean", 1.05},
    {"pole bean", 1.05},
    {"cabbage", 1.05},
    {"broccoli", 1.05},
    {"cauliflower", 1.05},
    {"kale", 1.05},
    {"brussels sprouts", 1.05},
    {"collard greens", 1.05},
    {"mustard greens", 1.05},
    {"onion", 1.05},
    {"carrot", 1.05},
    {"parsnip", 1.05},
    {"turnip", 1.1},
    {"celery", 1.05},
    {"blueberry", 1.05},
    {"raspberry", 1.05},
    {"blackberry", 1.05},
    {"tomato", 1.15},
    {"sweet corn", 1.15},
    {"pea", 1.15},
    {"potato", 1.15},
    {"sweet potato", 1.15},
    {"okra", 1.15},
    {"peach", 1.15},
    {"plum", 1.15},
    {"field corn", 1.2},
    {"popcorn", 1.2},
    {"apple", 1.2},
    {"pear", 1.2},
    {"cherry", 1.2},
};

// FAO-56 maximum effective rooting depths, in feet, under the catalogue's crop names.
constexpr NamedValue kRootDepthFt[] = {
    {"strawberry", 1.0},    {"lettuce", 1.6},      {"spinach", 1.6},       {"celery", 1.6},
    {"garlic", 1.6},        {"radish", 1.6},       {"broccoli", 2.0},      {"brussels sprouts", 2.0},
    {"onion", 2.0},         {"potato", 2.0},       {"cauliflower", 2.3},   {"bush bean", 2.3},
    {"pole bean", 2.3},     {"cabbage", 2.6},      {"sweet pepper", 3.3},  {"hot pepper", 3.3},
    {"summer squash", 3.3}, {"okra", 3.3},         {"carrot", 3.3},        {"turnip", 3.3},
    {"beet", 3.3},          {"pea", 3.3},          {"eggplant", 3.9},      {"cucumber", 3.9},
    {"sweet corn", 3.9},    {"blueberry", 3.9},    {"raspberry", 3.9},     {"blackberry", 3.9},
    {"tomato", 4.9},        {"pumpkin", 4.9},      {"winter squash", 4.9}, {"melon", 4.9},
    {"watermelon", 4.9},    {"sweet potato", 4.9}, {"citrus", 4.9},        {"field corn", 5.6},
    {"asparagus", 5.9},     {"apple", 6.6},        {"pear", 6.6},          {"cherry", 6.6},
    {"peach", 6.6},         {"plum", 6.6},         {"grape", 6.6},         {"popcorn", 5.6},
};

struct UseValues {
    PlantUse use;
    double kc;
    double rootFt;
};

// The fallback for crops that neither name table knows; one row serves both the coefficient and
// the depth.
constexpr UseValues kByUse[] = {
    {PlantUse::vegetable, 1.05, 2.6}, {PlantUse::herb, 0.95, 1.6}, {PlantUse::ornamental, 1.0, 2.0},
    {PlantUse::fruit, 1.05, 3.9},     {PlantUse::nut, 1.05, 4.5},  {PlantUse::grain, 1.0, 2.0},
    {PlantUse::fiber, 0.9, 2.5},      {PlantUse::cover, 0.9, 2.0}, {PlantUse::grass, 0.8, 3.0},
    {PlantUse::mushroom, 0.8, 0.5},   {PlantUse::other, 1.0, 2.6},
};

// What one table gave for each crop name asked: splitting a name into the names it goes by takes a
// pattern, and a run asks for the same few crops once for every planting.
struct NameAnswers {
    // Has to be held for each access to the values. An empty optional is a stored answer too: the
    // name was looked up and isn't in the table.
    std::mutex lock;
    QHash<QString, std::optional<double>> values;
};

// Each table needs a cache of its own. The key is the crop name alone, so a shared one would hand
// out a coefficient as a root depth.
NameAnswers& kcAnswers() {
    static NameAnswers answers;
    return answers;
}

NameAnswers& rootDepthAnswers() {
    static NameAnswers answers;
    return answers;
}

// The value under any of the crop's names ("Plum / pluot" is found as "plum").
template <std::size_t N>
std::optional<double> byName(const NamedValue (&table)[N], NameAnswers& answers, const QString& cropName) {
    {
        // The lock is dropped before the search, so slow name splitting doesn't hold up other
        // threads. Two threads may then work out the same name at once, but the table is constant
        // and both store the same value.
        const std::lock_guard guard(answers.lock);
        if (const auto known = answers.values.constFind(cropName); known != answers.values.constEnd())
            return *known;
    }
    std::optional<double> value;
    for (const QString& name : namesOfCrop(cropName)) {
        // The view points into this byte array, which therefore has to live until the inner loop
        // ends. The comparison is byte for byte, so a name is found only in the table's own
        // spelling.
        const QByteArray key = name.toUtf8();
        const std::string_view wanted(key.constData(), std::size_t(key.size()));
        for (const auto& entry : table)
            if (entry.name == wanted) {
                value = entry.value;
                break;
            }
        // The break above leaves only the inner loop; this one makes the first name with an entry
        // win over later alternatives.
        if (value)
            break;
    }
    const std::lock_guard guard(answers.lock);
    // Crop names are the catalogue's and the grower's own: a bound keeps a strange file from
    // growing it without end.
    if (answers.values.size() < 4096)
        answers.values.insert(cropName, value);
    return value;
}

const UseValues* byUse(PlantUse use) {
    for (const auto& entry : kByUse)
        if (entry.use == use)
            return &entry;
    return nullptr;
}

} // namespace

// A listed name beats the use: a radish gets 0.9, while a vegetable missing from the table gets
// 1.05. A use without a row gets 1.0, which leaves reference evapotranspiration unscaled.
double cropKc(const Crop& crop) {
    if (const auto kc = byName(kCropKc, kcAnswers(), crop.name))
        return *kc;
    const auto* use = byUse(crop.plantUse);
    return use ? use->kc : 1.0;
}

namespace {
template <std::size_t N> QStringList namesIn(const NamedValue (&table)[N]) {
    QStringList out;
    for (const auto& entry : table)
        out << QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
    return out;
}
} // namespace

QStringList cropKcNames() {
    return namesIn(kCropKc);
}

QStringList rootDepthNames() {
    return namesIn(kRootDepthFt);
}

// Full depth in feet, regardless of age. The last resort of 2.6 equals the row for
// PlantUse::other.
double rootDepthFt(const Crop& crop) {
    if (const auto depth = byName(kRootDepthFt, rootDepthAnswers(), crop.name))
        return *depth;
    const auto* use = byUse(crop.plantUse);
    return use ? use->rootFt : 2.6;
}

// The sine runs from -1.47 to 1.56 radians, almost trough to crest, and is then mapped to 0 to 1.
// Day 45 of 90 gives sin(0.045) * 0.5 + 0.5, about 0.52. Day 1 of 90 would give about 0.005, so
// the clamp lifts it to 0.1. The first check also keeps a maturity of zero out of the division.
double establishmentFraction(int days, int maturityDays) {
    if (maturityDays < 1 || days >= maturityDays)
        return 1.0;
    if (days < 1)
        return 0.1;
    const double s = std::sin(double(days) / maturityDays * 3.03 - 1.47) * 0.5 + 0.5;
    return std::clamp(s, 0.1, 1.0);
}

// An anchor less than a day ahead gives 0 days, not -1, so it counts as just planted; only from a
// full day ahead does the full depth of a negative age apply.
double effectiveRootDepthFt(const RootDepthEntry& entry, const QDateTime& now) {
    // Truncated toward zero.
    return effectiveRootDepthFt(entry.crop, entry.daysToMaturity, entry.anchorDate.secsTo(now) / 86'400);
}

// An annual tomato (4.9 ft) at day 45 of 90 reaches about 2.56 ft. A missing, zero or negative
// maturity is replaced by 90 days.
double effectiveRootDepthFt(const Crop& crop, std::optional<int> daysToMaturity, qint64 days) {
    const double full = rootDepthFt(crop);
    if (days < 0)
        return full;
    if (crop.isPerennial) {
        if (days >= 365)
            return full;
        // The minimum keeps shallow crops from starting below their full depth and shrinking: a
        // 1.0 ft perennial stays at 1.0. With 3.9 ft, day 100 gives 1.5 + 2.4 * 100 / 365, about
        // 2.16 ft.
        const double start = std::min(full, 1.5);
        return start + (full - start) * double(days) / 365.0;
    }
    const int maturity = daysToMaturity && *daysToMaturity > 0 ? *daysToMaturity : 90;
    return full * establishmentFraction(int(days), maturity);
}

// A plain mean, so a crop listed twice weighs twice: tomato (1.15) and lettuce (1.0) give 1.075.
double aggregateKc(const std::vector<Crop>& crops) {
    if (crops.empty())
        return 1.0;
    double sum = 0;
    for (const auto& crop : crops)
        sum += cropKc(crop);
    return sum / double(crops.size());
}

// Unlike the coefficient, depth has no neutral value, so an empty list gives none and the caller
// has to handle that.
std::optional<double> aggregateEffectiveRootDepthFt(const std::vector<RootDepthEntry>& entries,
                                                    const QDateTime& now) {
    if (entries.empty())
        return std::nullopt;
    double sum = 0;
    for (const auto& entry : entries)
        sum += effectiveRootDepthFt(entry, now);
    return sum / double(entries.size());
}

} // namespace vd
