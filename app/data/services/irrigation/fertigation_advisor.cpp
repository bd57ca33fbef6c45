#include "data/services/irrigation/fertigation_advisor.h"

#include "data/db/garden_database.h"
#include "data/fertigation_unit_key.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vd {

namespace {

struct DialPosition {
    const char* label;
    double ratio;
};

// EZ-FLO's published feed rates (N:1) by dial position, without and with a colour Flo-Disc.
constexpr std::array<DialPosition, 4> kDial{{{"Slow", 1000}, {"#1", 500}, {"#2", 250}, {"Fast", 100}}};
constexpr std::array<DialPosition, 4> kDialWithDisc{
    {{"Slow", 250.0}, {"#1", 125.0}, {"#2", 62.5}, {"Fast", 25.0}}};

constexpr double kCupsPerLbCrystals = 2.5;
constexpr double kDefaultDoseLbPer1000Sqft = 1.0;
constexpr double kDefaultDoseCupsPer1000Sqft = 2.0;

} // namespace

std::optional<FertigationRecommendation>
FertigationAdvisor::compute(const IrrigationConfig& config, const FertigationSetup& setup,
                            const std::optional<QDateTime>& lastRefillAt) const {
    if (!setup.isEnabled || !config.isConfigured())
        return std::nullopt;
    if (setup.systemFlowGph <= 0 || setup.tankGal <= 0 || setup.dilutionRatio <= 0)
        return std::nullopt;
    const double daysPerWeek = config.effectiveRunsPerWeek();
    const double weeklyGallons =
        setup.systemFlowGph * (config.minutesPerRun / 60.0) * config.runsPerDay * daysPerWeek;
    if (weeklyGallons <= 0)
        return std::nullopt;
    FertigationRecommendation rec;
    rec.weeklyGallons = weeklyGallons;
    rec.daysPerTank = int(std::round(double(setup.dilutionRatio) * setup.tankGal / weeklyGallons * 7));
    const QDateTime last = lastRefillAt ? *lastRefillAt : setup.createdAt;
    rec.nextRefillAt = last.addSecs(qint64(rec.daysPerTank) * 24 * 3600);
    const qint64 days = propertyNow().date().daysTo(asPropertyTime(rec.nextRefillAt).date());
    rec.urgency = days < 0   ? FertigationUrgency::overdue
                  : days > 3 ? FertigationUrgency::ok
                             : FertigationUrgency::soon;
    if (setup.coverageSqft && *setup.coverageSqft > 0) {
        const double thousands = *setup.coverageSqft / 1000;
        if (setup.fertilizerForm == FertilizerForm::waterSoluble) {
            rec.doseLb = thousands * setup.doseLbPer1000Sqft.value_or(kDefaultDoseLbPer1000Sqft);
            rec.doseCups = *rec.doseLb * kCupsPerLbCrystals;
        } else if (setup.fertilizerForm == FertilizerForm::liquid) {
            rec.doseCups = thousands * setup.doseCupsPer1000Sqft.value_or(kDefaultDoseCupsPer1000Sqft);
        }
    }
    return rec;
}

std::optional<QDateTime> FertigationAdvisor::lastRefillAt(GardenDatabase& db, const QString& setupId) {
    const auto rows = db.fertigationEvents().select(QStringLiteral("\"setup_id\" = ? AND \"type\" = ?"),
                                                    {setupId, enumName(FertigationEventType::refilled)},
                                                    QStringLiteral("\"occurred_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front().occurredAt;
}

std::optional<FertigationRecommendation>
FertigationAdvisor::computeForSetup(GardenDatabase& db, const FertigationSetup& setup,
                                    const std::optional<QDateTime>& lastRefill) const {
    const auto property = db.properties().findById(setup.propertyId);
    if (!property)
        return std::nullopt;
    const auto key = FertigationUnitKey::parse(setup.attachedUnitKey);
    if (!key)
        return std::nullopt;
    std::optional<IrrigationConfig> config;
    if (key->kind() == FertigationUnitKey::Kind::irrigationZone) {
        const auto zone = db.irrigationZones().findById(key->id());
        if (!zone || !zone->isEnabled)
            return std::nullopt;
        config = configFromIrrigationZone(*zone, *property);
    } else if (key->kind() == FertigationUnitKey::Kind::planting) {
        const auto planting = db.plantings().findById(key->id());
        if (!planting)
            return std::nullopt;
        config = resolveIrrigationConfig(*planting, *property);
    }
    if (!config)
        return std::nullopt;
    return compute(*config, setup, lastRefill ? lastRefill : lastRefillAt(db, setup.id));
}

int FertigationAdvisor::categoryFeedingIntensity(PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
    case PlantUse::fruit:
        return 2;
    case PlantUse::nut:
    case PlantUse::ornamental:
    case PlantUse::grain:
    case PlantUse::fiber:
    case PlantUse::other:
        return 1;
    case PlantUse::herb:
    case PlantUse::cover:
    case PlantUse::grass:
    case PlantUse::mushroom:
        return 0;
    }
    return 1;
}

std::optional<EzfloSpeedSuggestion> FertigationAdvisor::suggestEzfloSpeedForIntensity(bool withFloDisc,
                                                                                      int intensity,
                                                                                      double tankGal,
                                                                                      double weeklyGallons) {
    return speedFromIntensity({}, withFloDisc, intensity, tankGal, weeklyGallons);
}

std::optional<EzfloSpeedSuggestion>
FertigationAdvisor::suggestEzfloSpeedForCategories(const std::set<PlantUse>& categories, bool withFloDisc,
                                                   double tankGal, double weeklyGallons) {
    if (categories.empty())
        return std::nullopt;
    int intensity = 0;
    for (const PlantUse use : categories)
        intensity = std::max(intensity, categoryFeedingIntensity(use));
    return speedFromIntensity({categories.begin(), categories.end()}, withFloDisc, intensity, tankGal,
                              weeklyGallons);
}

std::optional<EzfloSpeedSuggestion> FertigationAdvisor::speedFromIntensity(std::vector<PlantUse> categories,
                                                                           bool withFloDisc, int intensity,
                                                                           double tankGal,
                                                                           double weeklyGallons) {
    if (tankGal <= 0 || weeklyGallons <= 0)
        return std::nullopt;
    const auto& row = (withFloDisc ? kDialWithDisc : kDial)[std::size_t(std::clamp(intensity, 0, 3))];
    EzfloSpeedSuggestion suggestion;
    suggestion.label = QString::fromLatin1(row.label);
    suggestion.ratio = row.ratio;
    suggestion.daysPerRefill = int(std::round(tankGal * row.ratio * 7 / weeklyGallons));
    suggestion.withFloDisc = withFloDisc;
    suggestion.categories = std::move(categories);
    return suggestion;
}

} // namespace vd
