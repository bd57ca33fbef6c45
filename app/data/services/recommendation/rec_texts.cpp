#include "data/services/recommendation/public/rec_texts.h"

#include "l10n/app_localizations.h"

#include <span>

namespace vd {

namespace {

using Word = QString (AppLocalizations::*)() const;

struct KeyWord {
    const char* key;
    Word word;
};

// The word of `key` in `table`; `fallback` for a key the table does not know.
QString wordOf(const AppLocalizations& t, std::span<const KeyWord> table, const QString& key,
               const QString& fallback) {
    for (const KeyWord& row : table)
        if (key == QLatin1String(row.key))
            return (t.*row.word)();
    return fallback;
}

// The names of PropertyKind.
constexpr KeyWord kLands[] = {{"garden", &AppLocalizations::recLandGarden},
                              {"homestead", &AppLocalizations::recLandHomestead},
                              {"farm", &AppLocalizations::recLandFarm}};

// The names of GrowthHabit; herbaceous and unknown have no word.
constexpr KeyWord kHabits[] = {
    {"tree", &AppLocalizations::recHabitTree},   {"shrub", &AppLocalizations::recHabitShrub},
    {"vine", &AppLocalizations::recHabitVine},   {"cane", &AppLocalizations::recHabitCane},
    {"grass", &AppLocalizations::recHabitGrass}, {"groundcover", &AppLocalizations::recHabitGroundcover},
    {"bulb", &AppLocalizations::recHabitBulb},   {"aquatic", &AppLocalizations::recHabitAquatic}};

// The names of PlantUse.
constexpr KeyWord kUses[] = {{"vegetable", &AppLocalizations::recUseVegetable},
                             {"fruit", &AppLocalizations::recUseFruit},
                             {"nut", &AppLocalizations::recUseNut},
                             {"herb", &AppLocalizations::recUseHerb},
                             {"ornamental", &AppLocalizations::recUseOrnamental},
                             {"grain", &AppLocalizations::recUseGrain},
                             {"fiber", &AppLocalizations::recUseFiber},
                             {"cover", &AppLocalizations::recUseCover},
                             {"grass", &AppLocalizations::recUseGrass},
                             {"mushroom", &AppLocalizations::recUseMushroom},
                             {"other", &AppLocalizations::recUseOther}};

constexpr KeyWord kSeasons[] = {{"spring", &AppLocalizations::recSeasonSpring},
                                {"summer", &AppLocalizations::recSeasonSummer},
                                {"fall", &AppLocalizations::recSeasonFall},
                                {"winter", &AppLocalizations::recSeasonWinter}};

// The keys of the recommender's nutrient floors.
constexpr KeyWord kNutrients[] = {{"vitamin_c_mg", &AppLocalizations::recNutrientVitaminC},
                                  {"vitamin_a_iu", &AppLocalizations::recNutrientVitaminA},
                                  {"iron_mg", &AppLocalizations::recNutrientIron},
                                  {"calcium_mg", &AppLocalizations::recNutrientCalcium},
                                  {"folate_ug", &AppLocalizations::recNutrientFolate},
                                  {"potassium_mg", &AppLocalizations::recNutrientPotassium},
                                  {"fiber_g", &AppLocalizations::recNutrientFiber},
                                  {"protein_g", &AppLocalizations::recNutrientProtein}};

// The livestock catalogue's kinds, as a heading ("Goats").
constexpr KeyWord kKinds[] = {
    {"cattle", &AppLocalizations::recKindCattle}, {"cow", &AppLocalizations::recKindCattle},
    {"goat", &AppLocalizations::recKindGoats},    {"sheep", &AppLocalizations::recKindSheep},
    {"pig", &AppLocalizations::recKindPigs},      {"rabbit", &AppLocalizations::recKindRabbits},
    {"horse", &AppLocalizations::recKindHorses},  {"donkey", &AppLocalizations::recKindDonkeys},
    {"llama", &AppLocalizations::recKindLlamas},  {"alpaca", &AppLocalizations::recKindAlpacas}};

// The purposes a kind can add.
constexpr KeyWord kPurposes[] = {{"dairy", &AppLocalizations::recPurposeDairy},
                                 {"meat", &AppLocalizations::recPurposeMeat},
                                 {"fiber", &AppLocalizations::recPurposeFiber}};

QString land(const AppLocalizations& t, const QString& key) {
    return wordOf(t, kLands, key, key);
}

QString kind(const AppLocalizations& t, const QString& key) {
    // A kind the table does not know is its catalogue text with a capital.
    return wordOf(t, kKinds, key, key.isEmpty() ? key : key.left(1).toUpper() + key.mid(1));
}

QString plantKind(const AppLocalizations& t, const QString& habitKey, const QString& useKey) {
    const QString habit = wordOf(t, kHabits, habitKey, QString());
    const QString use = wordOf(t, kUses, useKey, useKey);
    // A turf grass is "a grass", not "a grass grass".
    return use.startsWith(habit) ? use : t.recPlantKindPhrase(habit, use);
}

// "an ornamental", "a shrub": the article follows the first sound.
bool startsWithVowel(const QString& phrase) {
    return !phrase.isEmpty() && QStringLiteral("aeiou").contains(phrase.at(0).toLower());
}

} // namespace

QString RecTexts::text(const AppLocalizations& t, const RecText& text) {
    const auto a = [&](qsizetype i) { return text.args.value(i); };
    switch (text.message) {
    case RecMessage::verbatim:
        return a(0);
    case RecMessage::edible:
        return t.recReasonEdible();
    case RecMessage::nativeHere:
        return t.recReasonNativeHere();
    case RecMessage::ornamentalPollinator:
        return t.recReasonOrnamentalPollinator();
    case RecMessage::perennial:
        return t.recReasonPerennial();
    case RecMessage::annual:
        return t.recReasonAnnual();
    case RecMessage::droughtTolerant:
        return t.recReasonDroughtTolerant();
    case RecMessage::zoneHardy:
        return t.recReasonZoneHardy(a(0));
    case RecMessage::hardyToYourWinters:
        return t.recReasonHardyToYourWinters();
    case RecMessage::enoughChill:
        return t.recReasonEnoughChill();
    case RecMessage::marginalChill:
        return t.recReasonMarginalChill();
    case RecMessage::handlesSummerHeat:
        return t.recReasonHandlesSummerHeat();
    case RecMessage::prefersCoolerSummers:
        return t.recReasonPrefersCoolerSummers();
    case RecMessage::maturesInSeason:
        return t.recReasonMaturesInSeason();
    case RecMessage::frostHardy:
        return t.recReasonFrostHardy();
    case RecMessage::pollinizer:
        return t.recReasonPollinizer();
    case RecMessage::addsPlantKind: {
        const QString phrase = plantKind(t, a(0), a(1));
        return t.recReasonAddsPlantKind(startsWithVowel(phrase), phrase, land(t, a(2)));
    }
    case RecMessage::noPlantKindYet:
        return t.recEstimateNoPlantKindYet(plantKind(t, a(0), a(1)), land(t, a(2)));
    case RecMessage::fillsHarvestGap:
        return t.recReasonFillsHarvestGap(wordOf(t, kSeasons, a(0), a(0)));
    case RecMessage::ripensInUncoveredSeason:
        return t.recEstimateRipensInUncoveredSeason();
    case RecMessage::addsNutrient:
        return t.recReasonAddsNutrient(wordOf(t, kNutrients, a(0), a(0)));
    case RecMessage::toleratesSoil:
        return t.recReasonToleratesSoil();
    case RecMessage::genusDoneWell:
        return t.recReasonGenusDoneWell(a(0));
    case RecMessage::genusMixed:
        return t.recReasonGenusMixed(a(0));
    case RecMessage::genusAveraged:
        return t.recEstimateGenusAveraged(a(0));
    case RecMessage::onWishlist:
        return t.recReasonOnWishlist();
    case RecMessage::sourceCatalog:
        return t.recSourceCatalog();
    case RecMessage::sourceCatalogClassification:
        return t.recSourceCatalogClassification();
    case RecMessage::sourceCatalogHardiness:
        return t.recSourceCatalogHardiness();
    case RecMessage::sourceWinterLows:
        return t.recSourceWinterLows(a(0).isEmpty() ? t.recSourceCatalog() : a(0));
    case RecMessage::sourceMeasuredChill:
        return t.recSourceMeasuredChill();
    case RecMessage::sourceMeasuredHeat:
        return t.recSourceMeasuredHeat();
    case RecMessage::sourceYou:
        return t.recSourceYou();
    case RecMessage::sourceBreedCatalogue:
        return t.recSourceBreedCatalogue();
    case RecMessage::eggLayer:
        return t.recReasonEggLayer();
    case RecMessage::meatBreed:
        return t.recReasonMeatBreed();
    case RecMessage::dualPurpose:
        return t.recReasonDualPurpose();
    case RecMessage::ornamental:
        return t.recReasonOrnamental();
    case RecMessage::addsEggColor:
        return t.recReasonAddsEggColor(a(0));
    case RecMessage::fitsFlock:
        return t.recReasonFitsFlock(a(0));
    case RecMessage::calmAroundKids:
        return t.recReasonCalmAroundKids();
    case RecMessage::heritageStatus:
        return t.recReasonHeritageStatus(a(0));
    case RecMessage::heritageBreed:
        return t.recReasonHeritageBreed();
    case RecMessage::tableWeight:
        return t.recReasonTableWeight();
    case RecMessage::strongLayer:
        return t.recReasonStrongLayer(a(0));
    case RecMessage::purposeBreed:
        return t.recReasonPurposeBreed(a(0));
    case RecMessage::addsPurpose:
        return t.recReasonAddsPurpose(a(0));
    case RecMessage::purposeUncovered:
        return t.recEstimatePurposeUncovered();
    case RecMessage::rightSized:
        return t.recReasonRightSized(land(t, a(0)));
    case RecMessage::smallholderFriendly:
        return t.recReasonSmallholderFriendly();
    case RecMessage::manageableSize:
        return t.recReasonManageableSize();
    case RecMessage::docileTemperament:
        return t.recReasonDocileTemperament();
    case RecMessage::adapted:
        return t.recReasonAdapted(a(0));
    case RecMessage::kindLabel:
        return kind(t, a(0));
    case RecMessage::moreOfKind:
        return t.recKindMoreFor(kind(t, a(0)), land(t, a(1)));
    case RecMessage::kindSuits:
        return t.recKindSuits(kind(t, a(0)), land(t, a(1)));
    case RecMessage::kindAddsPurpose:
        return t.recKindAddsPurpose(kind(t, a(0)), wordOf(t, kPurposes, a(1), a(1)), land(t, a(2)));
    case RecMessage::landFit:
        return t.recKindLandFit(a(0), land(t, a(1)));
    }
    return a(0);
}

QString RecTexts::chip(const AppLocalizations& t, const RecSignal& signal) {
    const QString label = text(t, signal.label);
    return signal.isHeuristic() ? t.recChipEstimate(label) : label;
}

} // namespace vd
