#include "data/services/fertilizer/feeding_timeline_queries.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/fertilizer/plant_care_queries.h"
#include "data/services/fertilizer/public/feeding_program_service.h"
#include "data/services/plants/planting_mutator.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
// A feed this recent still shapes what the stage needs.
constexpr qint64 kMismatchWindowSeconds = 28 * 24 * 3600;
} // namespace

std::optional<FeedingTimelineData>
FeedingTimelineQueries::forPlanting(const QString& plantingId,
                                    const std::optional<CustomFeedingProgram>& custom,
                                    const std::vector<SoilTest>& taggedTests) {
    const PlantingCropContext ctx = PlantCareQueries(m_db).context(plantingId);
    if (!ctx.complete())
        return std::nullopt;
    const auto archetype = archetypeForCrop(ctx.crop->name);
    if (!archetype)
        return std::nullopt;
    FeedingTimelineData data;
    data.archetype = *archetype;
    data.cropId = ctx.crop->id;
    if (const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile()) {
        data.inUsRegion = inUsRegion(profile->latitude, profile->longitude);
        data.organic = profile->fertilizerStyle == FertilizerStyle::organic;
    }
    const Planting& planting = *ctx.planting;
    if (custom) {
        data.customIsPerennial = custom->isPerennial;
        data.customStages = decodeCustomStages(custom->stagesJson);
        if (!data.customStages->empty()) {
            const QDateTime anchor = planting.transplantedDate.value_or(planting.startedDate);
            data.customIndex = custom->isPerennial ? customCurrentIndexPerennial(*data.customStages)
                                                   : customCurrentIndexAnnual(*data.customStages, anchor);
        }
        return data;
    }
    if (FeedingArchetypeDisplay::isPerennial(*archetype)) {
        const SeasonAnchor anchor = perennialSeasonAnchor(planting.propertyId);
        data.seasonalStage = currentSeasonalStage(*archetype, dateOnly(anchor.date));
        data.anchoredToLocation = !anchor.isFallback;
        return data;
    }
    data.stage = resolveStageForPlanting(
        ctx.crop->name,
        ctx.variety->daysToMaturity ? std::optional<int>(int(*ctx.variety->daysToMaturity)) : std::nullopt,
        planting);
    if (data.stage) {
        const auto recent = m_db.fertilizerApplications().select(
            QStringLiteral("\"target_type\" = ? AND \"target_id\" = ? AND \"applied_at\" > ?"),
            {enumName(EntityType::planting), plantingId,
             std::int64_t(Clock::now().toSecsSinceEpoch() - kMismatchWindowSeconds)},
            QStringLiteral("\"applied_at\" DESC"), 1);
        if (!recent.empty()) {
            const auto& feed = recent.front();
            data.mismatchWarning =
                feedingStageMismatch(data.stage->stage, feed.productNPct.value_or(0),
                                     feed.productPPct.value_or(0), feed.productKPct.value_or(0));
        }
        if (!taggedTests.empty())
            data.soilTestPkNote = soilTestPkAdjustmentNote(
                taggedTests.front().phosphorusStatus, taggedTests.front().potassiumStatus, data.stage->stage);
    }
    return data;
}

void FeedingTimelineQueries::setPin(const QString& plantingId, std::optional<int> index) {
    PlantingMutator(m_db).setFeedingStageOverride(plantingId, index);
}

SeasonAnchor FeedingTimelineQueries::perennialSeasonAnchor(const std::optional<QString>& propertyId) {
    const int year = feedingToday().year();
    if (const auto window = SeasonWindowRepository(m_db).forProperty(propertyId))
        if (window->seasonOpenDoy && *window->seasonOpenDoy >= 1 && *window->seasonOpenDoy <= 366)
            return {QDate(year, 1, 1).addDays(*window->seasonOpenDoy - 1), false};
    return {QDate(year, 4, 1), true};
}

} // namespace vd
