#pragma once

#include <QString>
#include <limits>
#include <optional>

namespace vd {

// The feeding programme a crop follows. Annual ones lay their stages out as fractions of the
// days to maturity; perennial ones as days around the season's opening, every year.
enum class FeedingArchetype {
    fruitingCucurbit,
    fruitingSolanaceous,
    leafyN,
    root,
    legume,
    allium,
    brassicaHead,
    sweetCorn,
    tuberPotato,
    sweetPotato,
    okra,
    strawberry,
    blueberry,
    caneberry,
    grape,
    pomeFruit,
    stoneFruit,
    asparagus,
};

// What a stage leans on. The value names are the stored form in custom schedules.
enum class FeedingEmphasis { nLead, balanced, kLead, lowN, none };

// How well a product suits the current stage (the fertiliser card decides).
enum class ProductStageFit { fits, neutral, conflicts };

class FeedingArchetypeDisplay {
public:
    static bool isPerennial(FeedingArchetype archetype);
    static QString label(FeedingArchetype archetype);
};

class FeedingEmphasisDisplay {
public:
    static QString label(FeedingEmphasis emphasis);
    // "nLead", "balanced", "kLead", "lowN", "none".
    static QString name(FeedingEmphasis emphasis);
    static std::optional<FeedingEmphasis> fromName(const QString& name);
};

int defaultMaturityDaysFor(FeedingArchetype archetype);

// A stage of an annual programme: it covers elapsed days / days to maturity in [start, end).
struct FeedingStage {
    static constexpr double kOpenEnd = std::numeric_limits<double>::infinity();
    QString label;
    double startFraction = 0;
    double endFraction = kOpenEnd;
    FeedingEmphasis emphasis = FeedingEmphasis::balanced;
    QString grade;
    QString guidance;
    QString citation;

    bool operator==(const FeedingStage&) const = default;
};

// A stage of a perennial programme: days relative to this year's anchor date, [start, end).
struct SeasonalFeedingStage {
    QString label;
    int startDay = 0;
    int endDay = 0;
    FeedingEmphasis emphasis = FeedingEmphasis::balanced;
    QString grade;
    QString guidance;
    QString citation;

    bool operator==(const SeasonalFeedingStage&) const = default;
};

struct ResolvedFeedingStage {
    FeedingStage stage;
    int index = 0;
    FeedingStage computedStage;
    int computedIndex = 0;
    bool isOverride = false;
};

} // namespace vd
