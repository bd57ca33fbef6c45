/*
 * Holds the display names, stored names and default maturity days of the feeding archetypes and
 * emphases in two constant tables. The info overloads find a row by using the enum value as its
 * position, while fromName searches by text. Whether an archetype is perennial is not in the table
 * but follows from its having a seasonal program.
 */
#include "data/services/fertilizer/public/feeding_archetype.h"

#include "data/services/fertilizer/public/feeding_programs.h"

namespace vd {

namespace {

struct ArchetypeInfo {
    FeedingArchetype archetype;
    const char* label;
    int defaultDays;
};

// Row order must match the order of the enumerators, counted from 0. The archetype column is not
// checked on lookup, so a misplaced row would give wrong labels and days without an error, and an
// enumerator without a row would read past the end.
constexpr ArchetypeInfo kArchetypes[] = {
    {FeedingArchetype::fruitingCucurbit, "Fruiting cucurbit", 85},
    {FeedingArchetype::fruitingSolanaceous, "Fruiting solanaceous", 75},
    {FeedingArchetype::leafyN, "Leafy green", 50},
    {FeedingArchetype::root, "Root crop", 60},
    {FeedingArchetype::legume, "Bean & pea (legume)", 55},
    {FeedingArchetype::allium, "Onion & garlic (allium)", 100},
    {FeedingArchetype::brassicaHead, "Cabbage & broccoli (cole crop)", 70},
    {FeedingArchetype::sweetCorn, "Sweet corn", 80},
    {FeedingArchetype::tuberPotato, "Potato", 100},
    {FeedingArchetype::sweetPotato, "Sweet potato", 110},
    {FeedingArchetype::okra, "Okra", 55},
    {FeedingArchetype::strawberry, "Strawberry", 70},
    {FeedingArchetype::blueberry, "Blueberry", 70},
    {FeedingArchetype::caneberry, "Raspberry & blackberry", 70},
    {FeedingArchetype::grape, "Grape", 70},
    {FeedingArchetype::pomeFruit, "Apple & pear", 70},
    {FeedingArchetype::stoneFruit, "Peach, plum & cherry", 70},
    {FeedingArchetype::asparagus, "Asparagus", 70},
};

struct EmphasisInfo {
    FeedingEmphasis emphasis;
    const char* name;
    const char* label;
};

// The same order rule holds here. The name column is also what CustomFeedingStage::toJson writes:
// after a rename, schedules saved under the old name would load as balanced.
constexpr EmphasisInfo kEmphases[] = {
    {FeedingEmphasis::nLead, "nLead", "Nitrogen-forward"},
    {FeedingEmphasis::balanced, "balanced", "Balanced N-P-K"},
    {FeedingEmphasis::kLead, "kLead", "Potassium-forward · limit N"},
    {FeedingEmphasis::lowN, "lowN", "Low N · P-K base"},
    {FeedingEmphasis::none, "none", "No feeding"},
};

const ArchetypeInfo& info(FeedingArchetype a) {
    return kArchetypes[static_cast<int>(a)];
}

const EmphasisInfo& info(FeedingEmphasis e) {
    return kEmphases[static_cast<int>(e)];
}

} // namespace

bool FeedingArchetypeDisplay::isPerennial(FeedingArchetype archetype) {
    return !FeedingPrograms::seasonal(archetype).empty();
}

QString FeedingArchetypeDisplay::label(FeedingArchetype archetype) {
    return QString::fromUtf8(info(archetype).label);
}

QString FeedingEmphasisDisplay::label(FeedingEmphasis emphasis) {
    return QString::fromUtf8(info(emphasis).label);
}

QString FeedingEmphasisDisplay::name(FeedingEmphasis emphasis) {
    return QString::fromLatin1(info(emphasis).name);
}

// The match is exact and case-sensitive: "nLead" is found, "nlead" gives nothing, and the caller
// picks the fallback.
std::optional<FeedingEmphasis> FeedingEmphasisDisplay::fromName(const QString& name) {
    for (const auto& e : kEmphases)
        if (name == QLatin1String(e.name))
            return e.emphasis;
    return std::nullopt;
}

int defaultMaturityDaysFor(FeedingArchetype archetype) {
    return info(archetype).defaultDays;
}

} // namespace vd
