#pragma once

#include "data/enums.h"
#include "data/services/fertilizer/public/feeding_archetype.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace vd {

struct Planting;

// The rules over the built-in feeding programmes: which programme a crop follows, which stage a
// planting is in (honouring a pinned stage), and the short texts, shop phrase and links of a
// stage. Everything is computed; nothing is stored. `today` defaults to the property's date.

// Exact key, else the longest key inside the trimmed, lower-cased name (the earlier on a tie).
std::optional<FeedingArchetype> archetypeForCrop(const QString& cropName);

std::optional<FeedingStage> stageAt(FeedingArchetype archetype, int index);
// -1 when the stage is not in the programme.
int indexOfStage(FeedingArchetype archetype, const FeedingStage& stage);
std::optional<FeedingStage> currentStage(FeedingArchetype archetype, int daysToMaturity,
                                         const QDateTime& anchor, QDate today = {});
std::optional<SeasonalFeedingStage> currentSeasonalStage(FeedingArchetype archetype, const QDateTime& anchor,
                                                         QDate today = {});
std::optional<ResolvedFeedingStage> resolveFeedingStage(FeedingArchetype archetype, int daysToMaturity,
                                                        std::optional<int> pinnedIndex,
                                                        const QDateTime& anchor, QDate today = {});
// None for crops without an annual programme (perennials included).
std::optional<ResolvedFeedingStage> resolveStageForPlanting(const QString& cropName,
                                                            std::optional<int> daysToMaturity,
                                                            const Planting& planting, QDate today = {});

// "<label>: <emphasis label> — <product>", the product in the chosen style (feedingStageProduct).
QString feedingStageSuggestionNote(const FeedingStage& stage, bool organic = false);
// The same with the product line worked out already.
QString feedingStageSuggestionNote(const FeedingStage& stage, const QString& product);
std::optional<QString> feedingStageShopQuery(FeedingEmphasis emphasis, const QString& grade,
                                             bool organic = false);
std::optional<QString> soilTestPkAdjustmentNote(std::optional<NutrientStatus> phosphorus,
                                                std::optional<NutrientStatus> potassium,
                                                const FeedingStage& stage);
// The product line of a programme stage in the chosen style. Synthetic: the line as written.
// Organic: a stage that names a product with a rate gets the organic product of its emphasis at
// the same nitrogen (34-0-0 @ 1 lb / 100 ft of row: blood meal 12-0-0 @ 2.8 lb / 100 ft of row);
// one that names products without a rate (an analysis or a mineral salt such as ammonium sulfate)
// gets the organic product to use at the bag's rate; pure
// guidance, and potash-led or no-feed stages, stay as written.
QString feedingStageProduct(const QString& grade, FeedingEmphasis emphasis, bool organic);
std::optional<QString> feedingStageMismatch(const FeedingStage& stage, double nPct, double pPct, double kPct);
// 15.5, 0, 0 -> "15.5-0-0"
QString formatGrade(double n, double p, double k);
// The links of the fact sheets a citation names, in the order they appear in it.
QStringList sourceUrlsForCitation(const QString& citation);

// The property's date of today (the application clock).
QDate feedingToday();

} // namespace vd
