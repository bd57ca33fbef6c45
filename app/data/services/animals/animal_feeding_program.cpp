#include "data/services/animals/public/animal_feeding_program.h"

#include <algorithm>

namespace vd {

namespace {

using P = PoultryFeedType;
using L = LivestockFeedType;

// The publications the citations name.
constexpr const char* kCitation[] = {
    "",
    "eXtension, \"Feeding Chickens for Egg Production in Small and Backyard Flocks.\"",
    "eXtension, \"Feeding Chickens for Egg Production in Small and Backyard Flocks\" (a combined "
    "starter-grower to ~18 weeks, then layer feed).",
    "NC State Extension, \"Feeding Ducks.\"",
    "Penn State Extension, \"Small-Flock Turkey Production.\"",
    "Mississippi State Extension, \"Quail Feeding Programs.\"",
    "MU Extension G8920, \"Brooding and Rearing Ducklings and Goslings.\"",
    "Penn State Extension, \"Breeding Season Preparations for Meat Goats\"; Merck Veterinary Manual.",
    "Penn State Extension, \"Creep Feeding Principles for Lambs and Kids.\"",
    "Penn State Extension, \"Feeding Market Hogs for Show\"; KSU Applied Swine Nutrition Guide.",
    "UNL Beef / NDSU \"Early Weaning Beef Calves\"; Merck Veterinary Manual, \"Feeding Dairy Calves.\"",
    "USU Extension, \"Rabbit Breeding and Management: A Guide for Producers.\"",
    "Penn State Extension, \"Creep Feeding Principles for Lambs and Kids\"; UGA College of Veterinary "
    "Medicine (wormx.info), \"Copper Oxide Wire Particles: Keeping It Safe.\"",
};

struct FeedSourceLink {
    const char* title;
    const char* url;
};

constexpr FeedSourceLink kFeedSourceLinks[] = {
    {"Feeding Chickens for Egg Production",
     "https://poultry.extension.org/articles/feeds-and-feeding-of-poultry/"
     "feeding-chickens-for-egg-production-in-"
     "small-and-backyard-flocks/"},
    {"Feeding Ducks", "https://poultry.ces.ncsu.edu/feeding-ducks/"},
    {"Small-Flock Turkey Production", "https://extension.psu.edu/small-flock-turkey-production"},
    {"Quail Feeding Programs", "https://extension.msstate.edu/publications/quail-feeding-programs"},
    {"Brooding and Rearing Ducklings and Goslings", "https://extension.missouri.edu/publications/g8920"},
    {"Copper Oxide Wire Particles: Keeping It Safe", "https://www.wormx.info/cowp-safety"},
    {"Creep Feeding Principles for Lambs and Kids",
     "https://extension.psu.edu/creep-feeding-principles-for-lambs-and-kids"},
    {"Breeding Season Preparations for Meat Goats",
     "https://extension.psu.edu/breeding-season-preparations-for-meat-goats"},
    {"Rabbit Breeding and Management",
     "https://extension.usu.edu/agribusiness/research/rabbit-breeding-and-management"},
    {"Feeding Market Hogs for Show", "https://extension.psu.edu/feeding-market-hogs-for-show"},
    {"Early Weaning Beef Calves",
     "https://www.ndsu.edu/agriculture/extension/publications/early-weaning-beef-calves"},
};

constexpr const char* kLayerTooSoon =
    "Do NOT feed layer feed before ~18 weeks: growers need only ~1.2% calcium, "
    "and layer feed's ~3.5–4.5% can cause kidney damage in young birds.";
constexpr const char* kWaterfowlFeed =
    "Use a feed cleared for waterfowl — some medicated chick feeds contain "
    "coccidiostats that can harm ducks/geese. Ducklings and goslings need more niacin than chick "
    "starter gives: add brewer's yeast (about 1 tablespoon per cup of feed) or niacin to the water, "
    "or leg weakness follows.";
constexpr const char* kGradualChange =
    "Change feeds gradually — mix the new feed into the old over 7–10 days.";
constexpr const char* kColostrum =
    "Newborns must get colostrum within the first hours of life (a frozen or powdered colostrum if "
    "the dam has none) — milk replacer is not a substitute.";
constexpr const char* kUrinaryCalculi =
    "Grain-fed males (bucks, rams, wethers) risk urinary calculi: keep calcium about twice the "
    "phosphorus, add ammonium chloride, offer plenty of water and hay, and change feeds gradually.";
constexpr const char* kSheepCopper =
    "Sheep are poisoned by copper: no cattle, goat, horse or pig feeds or minerals, no copper "
    "supplements unless a veterinarian prescribes them, and keep them off land sprayed with copper. "
    "Change feeds gradually.";
constexpr const char* kSheepGrower =
    "Sheep are poisoned by copper: no cattle, goat, horse or pig feeds or minerals, no copper "
    "supplements unless a veterinarian prescribes them, and keep them off land sprayed with copper. "
    "Grain-fed rams and wethers risk urinary calculi: keep calcium about twice the phosphorus, add "
    "ammonium chloride, offer plenty of water and hay, and change feeds gradually.";
constexpr const char* kSheepMilk =
    "Newborn lambs must get colostrum within the first hours of life — milk replacer is not a "
    "substitute. Sheep are poisoned by copper: use lamb milk replacer, not calf or kid replacer.";

AnimalFeedStage feedStage(const char* label, int from, std::optional<int> to, AnimalFeedType type,
                          const char* guidance, const char* warning, int citation, bool weightBased = false) {
    return {label, from, to, type, guidance, warning, kCitation[citation], weightBased};
}

const std::vector<AnimalFeedStage>& stagesTable(AnimalFeedingProgram program) {
    using A = AnimalFeedingProgram;
    static const std::vector<AnimalFeedStage> none;
    static const std::vector<AnimalFeedStage> layer3{
        feedStage("Starter", 0, 6, P::starter, "High-protein (~20–22%) chick starter from hatch to ~6 weeks.",
                  nullptr, 1),
        feedStage("Grower", 6, 18, P::grower,
                  "Switch to grower (~14–16% protein) at ~6 weeks. Keep calcium low until point of lay.",
                  kGradualChange, 1),
        feedStage("Layer", 18, std::nullopt, P::layer,
                  "At ~18–20 weeks / first egg, switch to layer feed and offer oyster shell free-choice.",
                  kLayerTooSoon, 1)};
    static const std::vector<AnimalFeedStage> layerCombined{
        feedStage(
            "Starter-grower", 0, 18, P::starterGrower,
            "Combined starter-grower from day one through ~18 weeks — it already covers the grower phase, "
            "so there is no separate grower switch.",
            nullptr, 2),
        feedStage(
            "Layer", 18, std::nullopt, P::layer,
            "At ~18–20 weeks / first egg, switch straight to layer feed and offer oyster shell free-choice.",
            kLayerTooSoon, 2)};
    static const std::vector<AnimalFeedStage> allFlock{feedStage(
        "All-flock", 0, std::nullopt, P::allFlock,
        "A single ~16–18% all-flock / flock-raiser ration for all ages. Offer oyster shell free-choice "
        "once hens are laying — do not mix calcium into the ration the whole flock eats.",
        nullptr, 1)};
    static const std::vector<AnimalFeedStage> meat{
        feedStage("Starter", 0, 6, P::starter, "High-protein broiler starter from hatch to ~6 weeks.",
                  nullptr, 1),
        feedStage(
            "Finisher", 6, std::nullopt, P::finisher,
            "Switch to a grower-finisher at ~6 weeks and feed to slaughter. Meat birds never go on layer "
            "feed.",
            nullptr, 1)};
    static const std::vector<AnimalFeedStage> duck{
        feedStage("Starter", 0, 2, P::starter, "Waterfowl / non-medicated starter (~20% protein) 0–2 weeks.",
                  kWaterfowlFeed, 3),
        feedStage("Grower", 2, 20, P::grower,
                  "Grower (~16–18%) from ~2 weeks until about a month before lay.", kGradualChange, 3),
        feedStage(
            "Layer", 20, std::nullopt, P::layer,
            "Switch to a duck/waterfowl layer ration (~16%) about a month before the first egg (~20 weeks) "
            "and offer oyster shell free-choice.",
            kLayerTooSoon, 3)};
    static const std::vector<AnimalFeedStage> turkey{
        feedStage("Starter", 0, 4, P::starter,
                  "Turkey/game-bird starter at ~28% protein for the first 3–4 weeks — poults need much more "
                  "protein than chicks.",
                  nullptr, 4),
        feedStage("Grower", 4, 12, P::grower,
                  "Grower ~26% through ~week 10, easing to a ~19% blend by week 12.", kGradualChange, 4),
        feedStage("Finisher", 12, std::nullopt, P::finisher,
                  "Finisher from week 12 to market — protein should not drop below 16%.", nullptr, 4)};
    static const std::vector<AnimalFeedStage> bobwhite{
        feedStage("Starter", 0, 7, P::starter, "Game-bird starter to ~6–8 weeks.", nullptr, 5),
        feedStage("Developer", 7, 20, P::developer, "Developer ration to ~20 weeks.", nullptr, 5),
        feedStage("Layer", 20, std::nullopt, P::layer,
                  "Game-bird layer a few weeks before production (~20 weeks).", nullptr, 5)};
    static const std::vector<AnimalFeedStage> coturnix{
        feedStage("Starter", 0, 6, P::starter, "High-protein game-bird starter to ~6 weeks.", nullptr, 5),
        feedStage("Layer", 6, std::nullopt, P::layer,
                  "Coturnix mature at 6–8 weeks — move to a game-bird layer ration as they start laying.",
                  nullptr, 5)};
    static const std::vector<AnimalFeedStage> goose{
        feedStage("Starter", 0, 2, P::starter,
                  "Crumbled non-medicated chick/poult starter the first 7–10 days.", kWaterfowlFeed, 6),
        feedStage("Grower", 2, 20, P::grower, "Pelleted grower plus grain and good pasture after ~10 days.",
                  nullptr, 6),
        feedStage("Finisher", 20, std::nullopt, P::finisher,
                  "Finish toward market (~24–30 weeks) as with turkeys; keep protein up on grain + pasture.",
                  nullptr, 6)};
    static const std::vector<AnimalFeedStage> goatDairy{
        feedStage("Milk", 0, 2, L::milk, "Dam or milk replacer; start offering creep by ~2 weeks.",
                  kColostrum, 7),
        feedStage("Creep", 2, 8, L::creep, "Creep feed (18–20% protein) alongside milk; wean at ~6–8 weeks.",
                  nullptr, 8),
        feedStage(
            "Grower / developer", 8, std::nullopt, L::developer,
            "Post-wean grower/developer (~14–16%). Flush breeding does 2–4 weeks before breeding; move to a "
            "lactation ration once milking.",
            kUrinaryCalculi, 7)};
    static const std::vector<AnimalFeedStage> goatMeat{
        feedStage("Milk", 0, 2, L::milk, "Dam or milk replacer; introduce creep by ~2 weeks.", kColostrum, 7),
        feedStage("Creep", 2, 8, L::creep, "Creep feed (18–20%) alongside milk; wean at ~6–8 weeks.",
                  kGradualChange, 8),
        feedStage("Grower", 8, std::nullopt, L::grower, "Grow-out ration to market weight after weaning.",
                  kUrinaryCalculi, 7)};
    static const std::vector<AnimalFeedStage> sheep{
        feedStage("Milk", 0, 1, L::milk, "Ewe milk; offer creep from ~1 week.", kSheepMilk, 12),
        feedStage(
            "Creep", 1, 9, L::creep,
            "Creep feed made for sheep (18–20%, easing to 14–16% by weaning); wean ~8–10 weeks (meat) — "
            "earlier for dairy.",
            kSheepCopper, 12),
        feedStage("Grower", 9, std::nullopt, L::grower,
                  "Grow-out ration made for sheep to market. Flush breeding ewes ~2 weeks before breeding.",
                  kSheepGrower, 12)};
    static const std::vector<AnimalFeedStage> pig{
        feedStage("Milk", 0, 3, L::milk, "Sow milk; introduce creep at ~7–14 days.", kColostrum, 9),
        feedStage("Starter", 3, 10, L::starter, "Wean ~8 weeks onto a high-protein starter/grower.",
                  kGradualChange, 9),
        feedStage("Grower", 10, std::nullopt, L::grower, "Grower ration through the growing phase.", nullptr,
                  9),
        feedStage(
            "Finisher (by weight)", 16, std::nullopt, L::finisher,
            "Move to finisher by WEIGHT (~40–125 lb → market), not a fixed age — this is advisory; confirm "
            "against your pigs' actual weight.",
            nullptr, 9, true)};
    static const std::vector<AnimalFeedStage> beef{
        feedStage("Milk / creep", 0, 26, L::creep,
                  "Dam milk + pasture; offer creep 3–4 weeks before weaning. Beef calves typically wean ~6–7 "
                  "months.",
                  kColostrum, 10),
        feedStage("Grower", 26, std::nullopt, L::grower,
                  "Post-wean grower ration / backgrounding on forage + grain.", nullptr, 10),
        feedStage(
            "Finisher (by weight)", 52, std::nullopt, L::finisher,
            "Finishing is anchored to WEIGHT, not age — advisory only; confirm against your animal's actual "
            "weight.",
            nullptr, 10, true)};
    static const std::vector<AnimalFeedStage> heifer{
        feedStage("Milk", 0, 8, L::milk,
                  "Milk/replacer + calf starter; wean ~6–8 weeks once eating starter well.", kColostrum, 10),
        feedStage("Developer", 8, std::nullopt, L::developer,
                  "Heifer developer/grower toward breeding at ~13–15 months (target ~55% of mature weight).",
                  nullptr, 10)};
    static const std::vector<AnimalFeedStage> rabbit{
        feedStage("Milk / nest", 0, 6, L::milk, "Doe milk; kits start nibbling pellets in the nest box.",
                  nullptr, 11),
        feedStage("Grower", 6, 16, L::grower,
                  "Wean ~6–8 weeks onto a grow-out pellet; grow to market over the next weeks.",
                  kGradualChange, 11),
        feedStage(
            "Maintenance", 16, std::nullopt, L::maintenance,
            "Retained/breeding rabbits move to a maintenance ration; adjust for breed size (~4–6 months to "
            "full grow-out).",
            nullptr, 11)};
    switch (program) {
    case A::chickenLayer3Stage:
        return layer3;
    case A::chickenLayerCombined:
        return layerCombined;
    case A::chickenAllFlock:
        return allFlock;
    case A::chickenMeat:
        return meat;
    case A::chickenBreeder:
        return none;
    case A::duckLayer:
        return duck;
    case A::turkeyMeat:
        return turkey;
    case A::quailBobwhiteLayer:
        return bobwhite;
    case A::quailCoturnixLayer:
        return coturnix;
    case A::gooseMeat:
        return goose;
    case A::goatDairy:
        return goatDairy;
    case A::goatMeat:
        return goatMeat;
    case A::sheepMeat:
        return sheep;
    case A::pigMarket:
        return pig;
    case A::cattleBeef:
        return beef;
    case A::dairyHeifer:
        return heifer;
    case A::rabbitMeat:
        return rabbit;
    }
    return none;
}

} // namespace

std::optional<AnimalFeedingProgram> quailProgramFor(const std::optional<QString>& breed) {
    if (!breed)
        return std::nullopt;
    const QString text = breed->toLower();
    // Coturnix go by several names: Japanese, Pharaoh, Jumbo, Texas A&M, Italian, Tibetan.
    static const char* const coturnix[] = {"coturnix",  "japanese", "pharaoh", "jumbo",
                                           "texas a&m", "italian",  "tibetan", "celadon"};
    for (const char* word : coturnix)
        if (text.contains(QLatin1String(word)))
            return AnimalFeedingProgram::quailCoturnixLayer;
    if (text.contains(QLatin1String("bobwhite")))
        return AnimalFeedingProgram::quailBobwhiteLayer;
    return std::nullopt;
}

const std::vector<AnimalFeedStage>& stagesOf(AnimalFeedingProgram program) {
    return stagesTable(program);
}

std::optional<AnimalFeedStage> stageForAge(AnimalFeedingProgram program, int ageWeeks) {
    for (const AnimalFeedStage& stage : stagesTable(program))
        if (stage.fromWeeks <= ageWeeks && (!stage.toWeeks || ageWeeks < *stage.toWeeks))
            return stage;
    return std::nullopt;
}

std::optional<AnimalFeedingProgram> programByName(const std::optional<QString>& name) {
    if (!name || name->isEmpty())
        return std::nullopt;
    return enumFromName<AnimalFeedingProgram>(*name);
}

std::vector<AnimalFeedType> feedTypesFor(AnimalFeedingProgram program) {
    std::vector<AnimalFeedType> out;
    for (const AnimalFeedStage& stage : stagesTable(program))
        if (std::find(out.begin(), out.end(), stage.feedType) == out.end())
            out.push_back(stage.feedType);
    return out;
}

std::optional<AnimalFeedingProgram> inferProgramForFeed(const std::vector<AnimalFeedingProgram>& programs,
                                                        const AnimalFeedType& feedType) {
    std::optional<AnimalFeedingProgram> found;
    int matches = 0;
    for (const AnimalFeedingProgram program : programs) {
        const auto types = feedTypesFor(program);
        if (std::find(types.begin(), types.end(), feedType) != types.end()) {
            found = program;
            ++matches;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

QStringList animalSourceUrlsForCitation(const QString& citation) {
    std::vector<std::pair<qsizetype, const char*>> hits;
    for (const FeedSourceLink& link : kFeedSourceLinks)
        if (const qsizetype at = citation.indexOf(QString::fromUtf8(link.title)); at >= 0)
            hits.emplace_back(at, link.url);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [at, url] : hits)
        if (!out.contains(QString::fromLatin1(url)))
            out << QString::fromLatin1(url);
    return out;
}

QStringList programSourceUrls(AnimalFeedingProgram program) {
    QStringList out;
    for (const AnimalFeedStage& stage : stagesTable(program))
        for (const QString& url : animalSourceUrlsForCitation(QString::fromUtf8(stage.citation)))
            if (!out.contains(url))
                out << url;
    return out;
}

QString animalFeedTypeLabel(const AnimalFeedType& feedType) {
    if (const auto* poultry = std::get_if<PoultryFeedType>(&feedType)) {
        switch (*poultry) {
        case P::starter:
            return QStringLiteral("Starter");
        case P::starterGrower:
            return QStringLiteral("Starter-grower");
        case P::grower:
            return QStringLiteral("Grower");
        case P::developer:
            return QStringLiteral("Developer");
        case P::finisher:
            return QStringLiteral("Finisher");
        case P::layer:
            return QStringLiteral("Layer");
        case P::breeder:
            return QStringLiteral("Breeder");
        case P::allFlock:
            return QStringLiteral("All-flock");
        case P::maintenance:
            return QStringLiteral("Maintenance");
        case P::other:
            return QStringLiteral("Other");
        }
    }
    switch (std::get<LivestockFeedType>(feedType)) {
    case L::milk:
        return QStringLiteral("Milk / replacer");
    case L::creep:
        return QStringLiteral("Creep");
    case L::starter:
        return QStringLiteral("Starter");
    case L::grower:
        return QStringLiteral("Grower");
    case L::finisher:
        return QStringLiteral("Finisher");
    case L::developer:
        return QStringLiteral("Developer");
    case L::breeder:
        return QStringLiteral("Breeder");
    case L::lactation:
        return QStringLiteral("Lactation");
    case L::maintenance:
        return QStringLiteral("Maintenance");
    case L::other:
        return QStringLiteral("Other");
    }
    return {};
}

QString programText(AnimalFeedingProgram program) {
    return QStringLiteral("AnimalFeedingProgram.") + enumName(program);
}

std::optional<AnimalFeedingProgram> defaultLivestockProgram(LivestockKind kind,
                                                            std::optional<LivestockPurpose> purpose) {
    using A = AnimalFeedingProgram;
    switch (kind) {
    case LivestockKind::goat:
        return purpose == LivestockPurpose::meat ? A::goatMeat : A::goatDairy;
    case LivestockKind::sheep:
        return A::sheepMeat;
    case LivestockKind::pig:
        return A::pigMarket;
    case LivestockKind::cow:
        return purpose == LivestockPurpose::dairy ? A::dairyHeifer : A::cattleBeef;
    case LivestockKind::rabbit:
        return A::rabbitMeat;
    case LivestockKind::other:
        break;
    }
    return std::nullopt;
}

std::optional<AnimalFeedingProgram> defaultPoultryProgram(PoultryKind kind,
                                                          std::optional<PoultryPurpose> purpose,
                                                          std::optional<BirdSex> sex,
                                                          const std::optional<QString>& breed) {
    using A = AnimalFeedingProgram;
    switch (kind) {
    case PoultryKind::chicken:
        if (purpose == PoultryPurpose::meat)
            return A::chickenMeat;
        if (sex == BirdSex::rooster || purpose == PoultryPurpose::ornamental)
            return A::chickenAllFlock;
        return A::chickenLayer3Stage;
    case PoultryKind::duck:
        return A::duckLayer;
    case PoultryKind::goose:
        return A::gooseMeat;
    case PoultryKind::quail:
        return quailProgramFor(breed);
    case PoultryKind::turkey:
        return A::turkeyMeat;
    case PoultryKind::guineaFowl:
    case PoultryKind::other:
        break;
    }
    return std::nullopt;
}

std::vector<AnimalFeedingProgram> livestockPrograms(LivestockKind kind) {
    using A = AnimalFeedingProgram;
    switch (kind) {
    case LivestockKind::goat:
        return {A::goatDairy, A::goatMeat};
    case LivestockKind::sheep:
        return {A::sheepMeat};
    case LivestockKind::pig:
        return {A::pigMarket};
    case LivestockKind::cow:
        return {A::cattleBeef, A::dairyHeifer};
    case LivestockKind::rabbit:
        return {A::rabbitMeat};
    case LivestockKind::other:
        break;
    }
    return {};
}

std::vector<AnimalFeedingProgram> poultryPrograms(PoultryKind kind) {
    using A = AnimalFeedingProgram;
    switch (kind) {
    case PoultryKind::chicken:
        return {A::chickenLayer3Stage, A::chickenLayerCombined, A::chickenAllFlock, A::chickenMeat};
    case PoultryKind::duck:
        return {A::duckLayer};
    case PoultryKind::goose:
        return {A::gooseMeat};
    case PoultryKind::quail:
        return {A::quailBobwhiteLayer, A::quailCoturnixLayer};
    case PoultryKind::turkey:
        return {A::turkeyMeat};
    case PoultryKind::guineaFowl:
    case PoultryKind::other:
        break;
    }
    return {};
}

} // namespace vd
