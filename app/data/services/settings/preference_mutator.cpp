#include "data/services/settings/preference_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/services/climate/public/hardiness_zones.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const QString kWhereId = QStringLiteral("\"id\" = ?");

PreferenceWrite failedWith(std::exception_ptr error) {
    return {PreferenceWrite::Result::failed, exceptionText(error)};
}

// Runs one write in its own transaction; what it throws becomes the report.
template <class F> PreferenceWrite guarded(GardenDatabase& db, F&& write) {
    try {
        return db.transaction([&] { return write(); });
    } catch (...) {
        return failedWith(std::current_exception());
    }
}

} // namespace

PreferenceMutator::PreferenceMutator(GardenDatabase& database)
    : PreferenceMutator(database, FrostDateService()) {}

PreferenceMutator::PreferenceMutator(GardenDatabase& database, FrostDateService frost)
    : m_db(database)
    , m_frost(std::move(frost)) {}

PreferenceWrite PreferenceMutator::updateProfile(const ProfileUpdate& update) {
    return guarded(m_db, [&] {
        UserProfileRepository profiles(m_db);
        const auto profile = profiles.loadProfile();
        if (!profile)
            return PreferenceWrite{PreferenceWrite::Result::noProfile};
        profiles.updateProfile(profile->id, update);
        return PreferenceWrite::ok();
    });
}

PreferenceWrite PreferenceMutator::setKind(PropertyKind kind) {
    return guarded(m_db, [&] {
        UserProfileRepository profiles(m_db);
        const auto profile = profiles.loadProfile();
        if (!profile)
            return PreferenceWrite{PreferenceWrite::Result::noProfile};
        profiles.updateProfile(profile->id, ProfileUpdate{.kind = kind});
        if (const auto place = profiles.resolveActiveProperty())
            m_db.properties().update(PropertiesCompanion{.kind = kind, .updatedAt = Clock::now()}, kWhereId,
                                     {place->id});
        return PreferenceWrite::ok();
    });
}

PreferenceWrite PreferenceMutator::setHardinessZone(const std::optional<QString>& zone, bool usdaScale) {
    const std::optional<QString> stored = zone && !zone->trimmed().isEmpty() ? zone : std::nullopt;
    std::optional<double> minimum = usdaScale ? HardinessZones::zoneToMinTempC(stored) : std::nullopt;
    // Export archives and sync payloads carry the minimum as a JSON number: never an infinity.
    if (minimum && !std::isfinite(*minimum))
        minimum.reset();
    return guarded(m_db, [&] {
        UserProfileRepository profiles(m_db);
        const auto place = profiles.resolveActiveProperty();
        if (!place)
            return PreferenceWrite{PreferenceWrite::Result::noActiveProperty};
        PropertyLocationUpdate values;
        values.hardinessZone = stored;
        if (minimum)
            values.extremeMinTempC = minimum;
        profiles.updatePropertyLocation(place->id, values);
        if (usdaScale)
            storeZoneFrostDates(stored, *place);
        return PreferenceWrite::ok();
    });
}

void PreferenceMutator::storeZoneFrostDates(const std::optional<QString>& zone, const Property& place) {
    // The built-in table needs no network: a typed zone gives the place frost dates offline. Dates
    // from the climate archive (the place's own) are kept; an earlier zone's are replaced.
    const auto dates = FrostDateService::forZone(zone ? std::optional(zone->trimmed().toLower()) : zone,
                                                 place.latitude && *place.latitude < 0);
    if (!dates)
        return;
    FrostDateRepository frost(m_db);
    if (const auto existing = frost.forActiveProperty();
        existing && !existing->source.startsWith(QLatin1String("zone-table:")))
        return;
    frost.save(FrostDateStamp::toStored(dates->lastSpringFrost),
               FrostDateStamp::toStored(dates->firstFallFrost), dates->growingSeasonDays(),
               QStringLiteral("zone-table:") + zone->trimmed().toLower(), place.latitude.value_or(0),
               place.longitude.value_or(0));
}

CalendarWrite PreferenceMutator::setGrowingCalendar(std::optional<SeasonModel> pick,
                                                    std::optional<double> latitude,
                                                    std::optional<double> longitude) {
    CalendarWrite out;
    std::optional<QString> placeId;
    out.choice = guarded(m_db, [&] {
        UserProfileRepository profiles(m_db);
        const auto place = profiles.resolveActiveProperty();
        if (!place)
            return PreferenceWrite{PreferenceWrite::Result::noActiveProperty};
        placeId = place->id;
        PropertyLocationUpdate values;
        values.seasonModelOverride = pick ? std::optional<QString>(enumName(*pick)) : std::nullopt;
        profiles.updatePropertyLocation(place->id, values);
        return PreferenceWrite::ok();
    });
    if (!out.choice.saved() || !latitude || !longitude)
        return out;
    // Outside the transaction: the archive may take its whole time-out.
    const auto window = m_frost.forCoordinatesSeasonWindow(*latitude, *longitude, pick);
    if (!window)
        return out;
    const PreferenceWrite stored = guarded(m_db, [&] {
        SeasonWindowRepository(m_db).save(*latitude, *longitude, enumName(window->model),
                                          enumName(window->detectedModel), window->openDoy, window->closeDoy,
                                          Clock::now(), placeId);
        return PreferenceWrite::ok();
    });
    out.window = stored.saved() ? CalendarWrite::Window::recomputed : CalendarWrite::Window::failed;
    out.windowFailure = stored.failure;
    return out;
}

PreferenceWrite PreferenceMutator::setFrostDates(const QDate& lastSpring, const QDate& firstFall) {
    if (!lastSpring.isValid() || !firstFall.isValid() ||
        (lastSpring.month() == firstFall.month() && lastSpring.day() == firstFall.day()))
        return {PreferenceWrite::Result::failed,
                QStringLiteral("The last spring frost and the first fall frost must be different days.")};
    // The dates keep the stored rows' form: this year's spring, the fall after it.
    const int year = Clock::now().date().year();
    const QDate spring(year, lastSpring.month(),
                       std::min(lastSpring.day(), QDate(year, lastSpring.month(), 1).daysInMonth()));
    QDate fall(year, firstFall.month(),
               std::min(firstFall.day(), QDate(year, firstFall.month(), 1).daysInMonth()));
    if (fall < spring)
        fall = fall.addYears(1);
    return guarded(m_db, [&] {
        UserProfileRepository profiles(m_db);
        const auto place = profiles.resolveActiveProperty();
        if (!place)
            return PreferenceWrite{PreferenceWrite::Result::noActiveProperty};
        FrostDateRepository(m_db).save(FrostDateStamp::toStored(spring), FrostDateStamp::toStored(fall),
                                       spring.daysTo(fall), QString::fromLatin1(kTypedFrostDatesSource),
                                       place->latitude.value_or(0), place->longitude.value_or(0));
        return PreferenceWrite::ok();
    });
}

std::optional<StoredFrostDates> PreferenceMutator::storedFrostDates() {
    const auto row = FrostDateRepository(m_db).forActiveProperty();
    if (!row)
        return std::nullopt;
    StoredFrostDates out{FrostDateStamp::dateOf(row->lastSpringFrostAvg),
                         FrostDateStamp::dateOf(row->firstFallFrostAvg),
                         row->source == QLatin1String(kTypedFrostDatesSource)};
    if (row->source.startsWith(QLatin1String("zone-table:")))
        out.zone = row->source.mid(11);
    return out;
}

std::optional<StoredSeasonModels> PreferenceMutator::storedSeasonWindow() {
    const auto row = SeasonWindowRepository(m_db).forProperty();
    if (!row)
        return std::nullopt;
    return StoredSeasonModels{enumFromName<SeasonModel>(row->model),
                              enumFromName<SeasonModel>(row->detectedModel)};
}

} // namespace vd
