#include "features/plants/plant_labels.h"

#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "l10n/localization_scope.h"

namespace vd {

const AppLocalizations& plantTexts() {
    if (const AppLocalizations* current = LocalizationScope::current())
        return *current;
    return lookupAppLocalizations(QStringLiteral("en"));
}

QString plantUseLabel(PlantUse use) {
    const auto& t = plantTexts();
    switch (use) {
    case PlantUse::vegetable:
        return t.plantsUseVegetable();
    case PlantUse::fruit:
        return t.plantsUseFruit();
    case PlantUse::nut:
        return t.plantsUseNut();
    case PlantUse::herb:
        return t.plantsUseHerb();
    case PlantUse::ornamental:
        return t.plantsUseOrnamental();
    case PlantUse::grain:
        return t.plantsUseGrain();
    case PlantUse::fiber:
        return t.plantsUseFiber();
    case PlantUse::cover:
        return t.plantsUseCover();
    case PlantUse::grass:
        return t.plantsUseGrass();
    case PlantUse::mushroom:
        return t.plantsUseMushroom();
    case PlantUse::other:
        return t.plantsUseOther();
    }
    return {};
}

QString plantUseFilterLabel(PlantUse use) {
    const auto& t = plantTexts();
    switch (use) {
    case PlantUse::vegetable:
        return t.plantsUseFilterVegetable();
    case PlantUse::fruit:
        return t.plantsUseFilterFruit();
    case PlantUse::nut:
        return t.plantsUseFilterNut();
    case PlantUse::herb:
        return t.plantsUseFilterHerb();
    case PlantUse::ornamental:
        return t.plantsUseFilterOrnamental();
    case PlantUse::grain:
        return t.plantsUseFilterGrain();
    case PlantUse::fiber:
        return t.plantsUseFilterFiber();
    case PlantUse::cover:
        return t.plantsUseFilterCover();
    case PlantUse::grass:
        return t.plantsUseFilterGrass();
    case PlantUse::mushroom:
        return t.plantsUseFilterMushroom();
    case PlantUse::other:
        return t.plantsUseFilterOther();
    }
    return {};
}

QString growthHabitLabel(GrowthHabit habit) {
    const auto& t = plantTexts();
    switch (habit) {
    case GrowthHabit::tree:
        return t.plantsHabitTree();
    case GrowthHabit::shrub:
        return t.plantsHabitShrub();
    case GrowthHabit::vine:
        return t.plantsHabitVine();
    case GrowthHabit::cane:
        return t.plantsHabitCane();
    case GrowthHabit::herbaceous:
        return t.plantsHabitHerbaceous();
    case GrowthHabit::grass:
        return t.plantsHabitGrass();
    case GrowthHabit::groundcover:
        return t.plantsHabitGroundcover();
    case GrowthHabit::bulb:
        return t.plantsHabitBulb();
    case GrowthHabit::aquatic:
        return t.plantsHabitAquatic();
    case GrowthHabit::unknown:
        return {};
    }
    return {};
}

QString growthHabitFilterLabel(GrowthHabit habit) {
    const auto& t = plantTexts();
    switch (habit) {
    case GrowthHabit::tree:
        return t.plantsHabitFilterTree();
    case GrowthHabit::shrub:
        return t.plantsHabitFilterShrub();
    case GrowthHabit::vine:
        return t.plantsHabitFilterVine();
    case GrowthHabit::cane:
        return t.plantsHabitFilterCane();
    case GrowthHabit::herbaceous:
        return t.plantsHabitFilterHerbaceous();
    case GrowthHabit::grass:
        return t.plantsHabitFilterGrass();
    case GrowthHabit::groundcover:
        return t.plantsHabitFilterGroundcover();
    case GrowthHabit::bulb:
        return t.plantsHabitFilterBulb();
    case GrowthHabit::aquatic:
        return t.plantsHabitFilterAquatic();
    case GrowthHabit::unknown:
        return t.plantsHabitFilterUnknown();
    }
    return {};
}

QString startedMethodLabel(StartedMethod method) {
    const auto& t = plantTexts();
    switch (method) {
    case StartedMethod::directSow:
        return t.plantsMethodDirectSow();
    case StartedMethod::transplant:
        return t.plantsMethodTransplant();
    case StartedMethod::purchased:
        return t.plantsMethodPurchased();
    case StartedMethod::bareRoot:
        return t.plantsMethodBareRoot();
    case StartedMethod::division:
        return t.plantsMethodDivision();
    case StartedMethod::cutting:
        return t.plantsMethodCutting();
    }
    return {};
}

QString startedMethodChoiceLabel(StartedMethod method) {
    return method == StartedMethod::transplant ? plantTexts().plantsMethodIndoorSow()
                                               : startedMethodLabel(method);
}

std::vector<std::pair<MushroomMethod, QString>> mushroomMethodChoices() {
    const auto& t = plantTexts();
    return {{MushroomMethod::log, t.plantsMushroomLogs()},
            {MushroomMethod::blockBucket, t.plantsMushroomBlock()},
            {MushroomMethod::bed, t.plantsMushroomBed()}};
}

std::vector<std::pair<DatePrecision, QString>> datePrecisionChoices() {
    const auto& t = plantTexts();
    return {{DatePrecision::year, t.plantsPrecisionYear()},
            {DatePrecision::month, t.plantsPrecisionMonth()},
            {DatePrecision::day, t.plantsPrecisionDay()}};
}

QString datePrecisionText(const QDateTime& date, DatePrecision precision) {
    switch (precision) {
    case DatePrecision::day:
        return DateFormats::format(date, DateFormats::Skeleton::yMMMd);
    case DatePrecision::month:
        return DateFormats::format(date, DateFormats::Skeleton::yMMM);
    case DatePrecision::year:
        return QString::number(date.date().year());
    }
    return {};
}

QString archiveReasonLabel(ArchivedReason reason) {
    const auto& t = plantTexts();
    switch (reason) {
    case ArchivedReason::died:
        return t.plantsReasonDied();
    case ArchivedReason::removed:
        return t.plantsReasonRemoved();
    case ArchivedReason::harvestedOut:
        return t.plantsReasonHarvestedOut();
    case ArchivedReason::sold:
        return t.plantsReasonSold();
    case ArchivedReason::gaveAway:
        return t.plantsReasonGaveAway();
    case ArchivedReason::killedByCold:
        return t.plantsReasonKilledByCold();
    case ArchivedReason::killedByHeat:
        return t.plantsReasonKilledByHeat();
    case ArchivedReason::killedByDrought:
        return t.plantsReasonKilledByDrought();
    case ArchivedReason::killedByOverwatering:
        return t.plantsReasonKilledByOverwatering();
    case ArchivedReason::killedByPests:
        return t.plantsReasonKilledByPests();
    case ArchivedReason::killedByDisease:
        return t.plantsReasonKilledByDisease();
    case ArchivedReason::killedByAnimals:
        return t.plantsReasonKilledByAnimals();
    case ArchivedReason::killedByHuman:
        return t.plantsReasonKilledByHuman();
    case ArchivedReason::unknownCause:
        return t.plantsReasonUnknownCause();
    case ArchivedReason::removedToMakeRoom:
        return t.plantsReasonRemovedToMakeRoom();
    default:
        return enumName(reason);
    }
}

QString ratingPastLabel(PerformanceRating rating) {
    const auto& t = plantTexts();
    switch (rating) {
    case PerformanceRating::struggled:
        return t.plantsRatingPastStruggled();
    case PerformanceRating::poor:
        return t.plantsRatingPastPoor();
    case PerformanceRating::ok:
        return t.plantsRatingPastOk();
    case PerformanceRating::good:
        return t.plantsRatingPastGood();
    case PerformanceRating::thrived:
        return t.plantsRatingPastThrived();
    }
    return {};
}

QString ratingEmoji(PerformanceRating rating) {
    switch (rating) {
    case PerformanceRating::struggled:
        return QStringLiteral("😢");
    case PerformanceRating::poor:
        return QStringLiteral("😕");
    case PerformanceRating::ok:
        return QStringLiteral("😐");
    case PerformanceRating::good:
        return QStringLiteral("🙂");
    case PerformanceRating::thrived:
        return QStringLiteral("🌟");
    }
    return {};
}

QString ratingNowLabel(PerformanceRating rating, bool finished) {
    if (finished)
        return ratingEmoji(rating) + u' ' + ratingPastLabel(rating);
    const auto& t = plantTexts();
    QString text;
    switch (rating) {
    case PerformanceRating::struggled:
        text = t.plantsRatingNowStruggled();
        break;
    case PerformanceRating::poor:
        text = t.plantsRatingNowPoor();
        break;
    case PerformanceRating::ok:
        text = t.plantsRatingNowOk();
        break;
    case PerformanceRating::good:
        text = t.plantsRatingNowGood();
        break;
    case PerformanceRating::thrived:
        text = t.plantsRatingNowThrived();
        break;
    }
    return ratingEmoji(rating) + u' ' + text;
}

QString growEnvironmentLabel(GrowEnvironment environment) {
    const auto& t = plantTexts();
    switch (environment) {
    case GrowEnvironment::openField:
        return t.plantsShelterOpenField();
    case GrowEnvironment::rowCover:
        return t.plantsShelterRowCover();
    case GrowEnvironment::lowTunnel:
        return t.plantsShelterLowTunnel();
    case GrowEnvironment::coldFrame:
        return t.plantsShelterColdFrame();
    case GrowEnvironment::highTunnel:
        return t.plantsShelterHighTunnel();
    case GrowEnvironment::shadeNet50:
        return t.plantsShelterShadeNet50();
    case GrowEnvironment::shadeNet70:
        return t.plantsShelterShadeNet70();
    case GrowEnvironment::netHouse:
        return t.plantsShelterNetHouse();
    case GrowEnvironment::cooledGreenhouse:
        return t.plantsShelterCooledGreenhouse();
    case GrowEnvironment::heatedGreenhouse:
        return t.plantsShelterHeatedGreenhouse();
    case GrowEnvironment::indoor:
        return t.plantsShelterIndoor();
    }
    return {};
}

QString growingMediumLabel(GrowingMedium medium) {
    const auto& t = plantTexts();
    switch (medium) {
    case GrowingMedium::soil:
        return t.plantsMediumSoil();
    case GrowingMedium::hydroponic:
        return t.plantsMediumHydroponic();
    case GrowingMedium::aquaponic:
        return t.plantsMediumAquaponic();
    case GrowingMedium::otherSoilless:
        return t.plantsMediumOtherSoilless();
    }
    return {};
}

std::vector<GrowEnvironment> shelterChoices(std::optional<SeasonModel> model) {
    using G = GrowEnvironment;
    if (model == SeasonModel::heatBased)
        return {G::shadeNet50, G::shadeNet70, G::netHouse,  G::cooledGreenhouse, G::indoor,
                G::highTunnel, G::rowCover,   G::lowTunnel, G::coldFrame,        G::heatedGreenhouse};
    return {G::rowCover, G::lowTunnel,  G::coldFrame,  G::highTunnel, G::heatedGreenhouse,
            G::indoor,   G::shadeNet50, G::shadeNet70, G::netHouse,   G::cooledGreenhouse};
}

const std::vector<ArchivedReason>& deathReasons() {
    using R = ArchivedReason;
    static const std::vector<R> reasons{R::killedByCold,         R::killedByHeat,  R::killedByDrought,
                                        R::killedByOverwatering, R::killedByPests, R::killedByDisease,
                                        R::killedByAnimals,      R::killedByHuman, R::unknownCause};
    return reasons;
}

const std::vector<ArchivedReason>& archiveReasons() {
    using R = ArchivedReason;
    static const std::vector<R> reasons{R::removed, R::removedToMakeRoom, R::harvestedOut, R::sold,
                                        R::gaveAway};
    return reasons;
}

const std::vector<ArchivedReason>& otherArchiveReasons() {
    using R = ArchivedReason;
    static const std::vector<R> reasons{R::removed, R::harvestedOut, R::sold, R::gaveAway};
    return reasons;
}

QString plantUseIconName(PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
        return QStringLiteral("spa");
    case PlantUse::fruit:
        return QStringLiteral("apple");
    case PlantUse::nut:
        return QStringLiteral("forest");
    case PlantUse::herb:
        return QStringLiteral("eco");
    case PlantUse::ornamental:
        return QStringLiteral("local_florist");
    case PlantUse::grain:
        return QStringLiteral("grain");
    case PlantUse::fiber:
        return QStringLiteral("texture");
    case PlantUse::cover:
        return QStringLiteral("layers");
    case PlantUse::grass:
        return QStringLiteral("grass");
    case PlantUse::mushroom:
        return QStringLiteral("park");
    case PlantUse::other:
        return QStringLiteral("category");
    }
    return QStringLiteral("eco");
}

} // namespace vd
