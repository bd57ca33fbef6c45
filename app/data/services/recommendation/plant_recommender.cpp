#include "data/services/recommendation/public/plant_recommender.h"

#include "data/services/climate/public/hardiness_zones.h"

#include <QRegularExpression>
#include <algorithm>

namespace vd {

namespace {

const QString kCatalogClassification = QStringLiteral("catalog classification");

QString orText(const std::optional<QString>& text, const QString& fallback) {
    return text && !text->isEmpty() ? *text : fallback;
}

RecSignal sourced(const QString& label, double weight, const QString& field, const QString& source,
                  std::optional<QString> url = std::nullopt, double value = 1.0, bool chip = true) {
    return RecSignal{label, value, weight, RecSourced{field, source, std::move(url)}, chip};
}

RecSignal estimated(const QString& label, double weight, const QString& explanation, double value = 1.0,
                    bool chip = true) {
    return RecSignal{label, value, weight, RecHeuristic{explanation}, chip};
}

bool isPerennial(const PlantCandidateFacts& c) {
    return c.isPerennial.value_or(false);
}

std::optional<double> firstNumber(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const auto m = digits.match(*text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured().toDouble();
}

// The largest number of the text, in °F; a standalone "C" (and no standalone "F") marks Celsius.
std::optional<double> idealHighF(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    std::optional<double> high;
    for (auto it = digits.globalMatch(*text); it.hasNext();) {
        const double n = it.next().captured().toDouble();
        high = high ? std::max(*high, n) : n;
    }
    if (!high)
        return std::nullopt;
    static const QRegularExpression celsius(QStringLiteral("\\bC\\b"));
    static const QRegularExpression fahrenheit(QStringLiteral("\\bF\\b"));
    if (celsius.match(*text).hasMatch() && !fahrenheit.match(*text).hasMatch())
        return *high * 9.0 / 5.0 + 32.0;
    return high;
}

std::optional<double> coldestC(const PlantRecInput& in) {
    if (in.extremeMinTempC && in.recentWinterMinC)
        return std::min(*in.extremeMinTempC, *in.recentWinterMinC);
    return in.extremeMinTempC ? in.extremeMinTempC : in.recentWinterMinC;
}

// A perennial the user's winters (or summers) rule out.
bool zoneExcludes(const PlantCandidateFacts& c, const PlantRecInput& in) {
    const auto userZone = HardinessZones::parseZone(in.usdaZone);
    if (c.hardinessZoneMax) {
        const auto maxZone = HardinessZones::parseZone(c.hardinessZoneMax);
        if (userZone && maxZone && *userZone > *maxZone)
            return true;
    }
    if (!c.hardinessZoneMin)
        return false;
    const auto zoneMin = HardinessZones::zoneToMinTempC(c.hardinessZoneMin);
    const auto coldest = coldestC(in);
    if (zoneMin && coldest)
        return *zoneMin > *coldest;
    const auto minZone = HardinessZones::parseZone(c.hardinessZoneMin);
    if (!userZone || !minZone)
        return false;
    return *userZone < *minZone;
}

void scorePriorities(RecScorer& s, const PlantCandidateFacts& c, RecNativeStatus status,
                     const PlantRecInput& in) {
    const auto n = static_cast<double>(in.priorities.size());
    for (std::size_t i = 0; i < in.priorities.size(); ++i) {
        const double weight = (n - double(i)) * 30.0 / (n * (n + 1.0) / 2.0);
        switch (in.priorities[i]) {
        case PlantPriority::edibles:
            if (c.isEdible())
                s.add(sourced(QStringLiteral("Edible"), weight, QStringLiteral("plant_use"),
                              kCatalogClassification));
            break;
        case PlantPriority::natives:
            if (status == RecNativeStatus::native)
                s.add(sourced(QStringLiteral("Native here"), weight, QStringLiteral("native_status"),
                              QStringLiteral("iNaturalist")));
            break;
        case PlantPriority::ornamentalPollinator:
            if (c.plantUse == PlantUse::ornamental)
                s.add(sourced(QStringLiteral("Ornamental & pollinator"), weight, QStringLiteral("plant_use"),
                              kCatalogClassification));
            break;
        case PlantPriority::perennials:
            if (isPerennial(c))
                s.add(sourced(QStringLiteral("Perennial"), weight, QStringLiteral("is_perennial"),
                              kCatalogClassification));
            break;
        case PlantPriority::annuals:
            if (!isPerennial(c))
                s.add(sourced(QStringLiteral("Annual"), weight, QStringLiteral("is_perennial"),
                              kCatalogClassification));
            break;
        case PlantPriority::lowWater: {
            const QString drainage = c.soilDrainage.value_or(QString()).toLower();
            // The catalogue's own source, never a publisher that did not say so.
            if (drainage.contains(QLatin1String("dry")) || drainage.contains(QLatin1String("drought")))
                s.add(sourced(QStringLiteral("Drought-tolerant"), weight, QStringLiteral("soil_drainage"),
                              orText(c.sourceName, QStringLiteral("catalog"))));
            break;
        }
        }
    }
}

void scoreZoneMargin(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (!c.hardinessZoneMin)
        return;
    std::optional<double> value;
    const auto zoneMin = HardinessZones::zoneToMinTempC(c.hardinessZoneMin);
    const auto coldest = coldestC(in);
    if (zoneMin && coldest) {
        const double d = *coldest - *zoneMin;
        if (d < 0)
            return;
        value = 0.5 + (d / 8.0) * 0.5;
    } else {
        const auto userZone = HardinessZones::parseZone(in.usdaZone);
        const auto minZone = HardinessZones::parseZone(c.hardinessZoneMin);
        if (!userZone || !minZone || *userZone < *minZone)
            return;
        value = 0.5 + ((*userZone - *minZone) / 2.0) * 0.5;
    }
    const QString label = in.usdaZone ? QStringLiteral("Zone %1 hardy").arg(*in.usdaZone)
                                      : QStringLiteral("Hardy to your winters");
    const QString source =
        in.recentWinterMinC
            ? orText(c.sourceName, QStringLiteral("catalog")) + QStringLiteral(" · your winter lows")
            : orText(c.sourceName, QStringLiteral("catalog hardiness data"));
    s.add(sourced(label, 10, QStringLiteral("hardiness_zone_min"), source, c.sourceUrl,
                  std::clamp(*value, 0.0, 1.0)));
}

void scoreHeatOrChill(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    const auto need = firstNumber(c.chillHours);
    if (need && in.chillHoursMeanAnnual) {
        const double value = *need > 0 ? std::clamp(*in.chillHoursMeanAnnual / *need, 0.0, 1.0) : 1.0;
        if (value > 0) {
            s.add(sourced(value == 1.0 ? QStringLiteral("Your winters give enough chill")
                                       : QStringLiteral("Marginal winter chill"),
                          5, QStringLiteral("chill_hours"),
                          orText(c.sourceName, QStringLiteral("catalog · your measured chill")), std::nullopt,
                          value));
            return;
        }
    }
    const auto high = idealHighF(c.idealTemp);
    if (!high || !in.heatDaysMeanAnnual)
        return;
    const bool heatLover = *high >= 86;
    const double value = heatLover ? 1.0 : (*in.heatDaysMeanAnnual > 30 ? 0.3 : 0.7);
    s.add(sourced(
        heatLover ? QStringLiteral("Handles your summer heat") : QStringLiteral("Prefers cooler summers"), 5,
        QStringLiteral("ideal_temp"),
        orText(c.sourceName, QStringLiteral("catalog · your measured heat days")), std::nullopt, value));
}

void scoreSeasonSlack(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (isPerennial(c) || !in.growingSeasonDays || *in.growingSeasonDays <= 0 || !c.daysToMaturity)
        return;
    const double x = double(*in.growingSeasonDays - *c.daysToMaturity) / double(*in.growingSeasonDays);
    if (x <= 0)
        return;
    s.add(sourced(QStringLiteral("Matures in your season"), 5, QStringLiteral("days_to_maturity"),
                  QStringLiteral("catalog"), std::nullopt, std::clamp(x, 0.0, 1.0)));
}

void scoreFrost(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (c.frostHardy.value_or(false) && in.growingSeasonDays && *in.growingSeasonDays < 150)
        s.add(sourced(QStringLiteral("Frost-hardy — extends your short season"), 5,
                      QStringLiteral("frost_hardy"), QStringLiteral("catalog")));
}

QString habitWord(GrowthHabit habit) {
    switch (habit) {
    case GrowthHabit::herbaceous:
    case GrowthHabit::unknown:
        return {};
    default:
        return enumName(habit);
    }
}

QString useWord(PlantUse use) {
    switch (use) {
    case PlantUse::fiber:
        return QStringLiteral("fiber plant");
    case PlantUse::cover:
        return QStringLiteral("cover crop");
    case PlantUse::other:
        return QStringLiteral("plant");
    default:
        return enumName(use);
    }
}

// A crop whose roots poison what the garden grows: black walnut's juglone beside tomatoes,
// potatoes, peppers, eggplant, blueberries or apples.
bool harmsWhatIsGrown(const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (!c.neighbourNote || !c.neighbourNote->contains(QLatin1String("juglone"), Qt::CaseInsensitive))
        return false;
    static const char* const kJugloneSensitive[] = {"tomato",   "potato",   "pepper",
                                                    "eggplant", "blueberr", "apple"};
    for (const QString& grown : in.growingNames)
        for (const char* sensitive : kJugloneSensitive)
            if (grown.contains(QLatin1String(sensitive)))
                return true;
    return false;
}

void scoreComplementarity(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (in.pollinizerNeeds.contains(c.name))
        s.add(sourced(QStringLiteral("Plant one more for pollination"), 10,
                      QStringLiteral("pollination_note"), QStringLiteral("catalog")));
    if (!in.growingClassKeys.isEmpty() && !in.growingClassKeys.contains(c.classKey())) {
        // A turf grass is "a grass", not "a grass grass".
        const QString habit = habitWord(c.habit);
        const QString use = useWord(c.plantUse);
        const QString phrase = use.startsWith(habit) ? use : (habit + u' ' + use).trimmed();
        // "an ornamental", "a shrub": the article follows the first sound.
        const bool vowel = !phrase.isEmpty() && QStringLiteral("aeiou").contains(phrase.at(0).toLower());
        const QString article = vowel ? QStringLiteral("an") : QStringLiteral("a");
        s.add(estimated(QStringLiteral("Adds %1 %2 to your %3").arg(article, phrase, in.propertyWord), 5,
                        QStringLiteral("no %1 in your %2 yet (portfolio gap)").arg(phrase, in.propertyWord)));
    }
    if (const auto season = harvestSeasonOf(c.ripeningSeason);
        season && !in.growingHarvestSeasons.isEmpty() && !in.growingHarvestSeasons.contains(*season))
        s.add(estimated(QStringLiteral("Fills your %1 harvest gap").arg(*season), 5,
                        QStringLiteral("ripens in a season your current crops do not cover")));
    if (!c.isEdible())
        return;
    const auto entry = in.nutrition.constFind(c.name);
    if (entry == in.nutrition.cend())
        return;
    for (const auto& row : PlantRecommender::nutrientFloors()) {
        const QString key = QString::fromLatin1(row.key);
        const auto amount = entry->value(key);
        if (amount && *amount >= row.floor && !in.coveredNutrients.contains(key)) {
            s.add(sourced(QStringLiteral("Adds %1 to your harvest").arg(QLatin1String(row.label)), 5,
                          QStringLiteral("nutrition"), QStringLiteral("USDA SR Legacy")));
            return;
        }
    }
}

QString soilWord(SoilType type) {
    switch (type) {
    case SoilType::sandy:
    case SoilType::sandyLoam:
        return QStringLiteral("sand");
    case SoilType::loam:
    case SoilType::raisedBedMix:
    case SoilType::mixed:
        return QStringLiteral("loam");
    case SoilType::clayLoam:
    case SoilType::clay:
        return QStringLiteral("clay");
    }
    return {};
}

void scoreSoil(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    if (in.soilTypes.empty() || !c.soilTexture)
        return;
    const QString texture = c.soilTexture->toLower();
    for (const SoilType type : in.soilTypes)
        if (texture.contains(soilWord(type))) {
            s.add(sourced(QStringLiteral("Tolerates your soil"), 10, QStringLiteral("soil_texture"),
                          orText(c.sourceName, QStringLiteral("catalog"))));
            return;
        }
}

void scoreTrackRecord(RecScorer& s, const PlantCandidateFacts& c, const PlantRecInput& in) {
    const auto genus = c.genusKey();
    if (!genus || !in.ratingByGenus.contains(*genus))
        return;
    const double r = in.ratingByGenus.value(*genus);
    QString display = in.genusDisplay.value(*genus);
    if (display.isEmpty())
        display = genus->left(1).toUpper() + genus->mid(1);
    const bool good = r >= 0.75;
    s.add(estimated(
        good ? QStringLiteral("Your other %1 have done well").arg(display)
             : QStringLiteral("Mixed results with your other %1").arg(display),
        10,
        QStringLiteral("averaged from your ratings of other %1 you grow — related plants, but not a "
                       "guarantee for this one")
            .arg(display),
        r, good));
}

} // namespace

std::optional<QString> PlantCandidateFacts::genusKey() const {
    if (!latinName)
        return std::nullopt;
    const QString trimmed = latinName->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return trimmed.section(space, 0, 0).toLower();
}

QString PlantCandidateFacts::classKey() const {
    return enumName(plantUse) + u'|' + enumName(habit);
}

bool PlantCandidateFacts::isEdible() const {
    switch (plantUse) {
    case PlantUse::vegetable:
    case PlantUse::fruit:
    case PlantUse::nut:
    case PlantUse::herb:
    case PlantUse::grain:
    case PlantUse::mushroom:
        return true;
    default:
        return false;
    }
}

const std::vector<NutrientFloor>& PlantRecommender::nutrientFloors() {
    static const std::vector<NutrientFloor> floors{
        {"vitamin_c_mg", 20.0, "vitamin C"},
        {"vitamin_a_iu", 2000.0, "vitamin A"},
        {"iron_mg", 2.0, "iron"},
        {"calcium_mg", 80.0, "calcium"},
        {"folate_ug", 40.0, "folate"},
        {"potassium_mg", 300.0, "potassium"},
        {"fiber_g", 3.0, "fiber"},
        {"protein_g", 4.0, "protein"},
    };
    return floors;
}

QString PlantRecommender::latinKey(const QString& text) {
    return text.simplified().toLower();
}

QSet<QString> PlantRecommender::strongNutrientKeys(const CropNutrition& nutrition) {
    QSet<QString> keys;
    for (const auto& row : nutrientFloors()) {
        const QString key = QString::fromLatin1(row.key);
        if (nutrition.value(key).value_or(0.0) >= row.floor)
            keys.insert(key);
    }
    return keys;
}

std::optional<QString> harvestSeasonOf(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QString t = text->toLower();
    const auto any = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](const char* w) { return t.contains(QLatin1String(w)); });
    };
    if (any({"spring"}))
        return QStringLiteral("spring");
    if (any({"summer", "june", "july", "august"}))
        return QStringLiteral("summer");
    if (any({"fall", "autumn", "september", "october"}))
        return QStringLiteral("fall");
    if (any({"winter", "november", "december"}))
        return QStringLiteral("winter");
    return std::nullopt;
}

std::vector<RecResult> PlantRecommender::rank(const PlantRecInput& in, int limit) {
    std::vector<RecResult> results;
    for (const auto& c : in.candidates) {
        const bool grown = in.growingCropIds.contains(c.cropId) || in.growingNames.contains(latinKey(c.name));
        if (grown && !in.pollinizerNeeds.contains(c.name))
            continue;
        if (harmsWhatIsGrown(c, in))
            continue;
        RecNativeStatus status = RecNativeStatus::unknown;
        if (c.latinName)
            status = in.nativeByLatin.value(latinKey(*c.latinName), RecNativeStatus::unknown);
        if (status == RecNativeStatus::invasive)
            continue;
        const bool perennial = isPerennial(c);
        if (!perennial && in.growingSeasonDays && c.daysToMaturity &&
            *c.daysToMaturity > *in.growingSeasonDays + 21)
            continue;
        if (perennial && zoneExcludes(c, in))
            continue;

        RecScorer s(RecCandidate{c.cropId, c.name, c.notes, c});
        scorePriorities(s, c, status, in);
        scoreZoneMargin(s, c, in);
        scoreHeatOrChill(s, c, in);
        scoreSeasonSlack(s, c, in);
        scoreFrost(s, c, in);
        scoreComplementarity(s, c, in);
        scoreSoil(s, c, in);
        scoreTrackRecord(s, c, in);
        if (in.wishlistCropIds.contains(c.cropId) && !s.signals().empty())
            s.add(sourced(QStringLiteral("On your wishlist"), 0.0, QStringLiteral("wishlist_items"),
                          QStringLiteral("you")));
        // A perennial only when its cold hardiness is known and fits.
        if (perennial && !s.hasSignalForField(QStringLiteral("hardiness_zone_min")))
            continue;
        if (auto result = s.build())
            results.push_back(std::move(*result));
    }
    return topResults(results, limit);
}

} // namespace vd
