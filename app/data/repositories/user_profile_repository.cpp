#include "data/repositories/user_profile_repository.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/reference/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"

#include <nlohmann/json.hpp>

namespace vd {

namespace {

// A place with coordinates lends the profile its location and climate block.
UserProfileData overlayPropertyLocation(const UserProfileData& profile,
                                        const std::optional<Property>& property) {
    if (!property || !property->latitude)
        return profile;
    UserProfileData out = profile;
    out.addressText = property->addressText;
    out.latitude = property->latitude;
    out.longitude = property->longitude;
    out.extremeMinTempC = property->extremeMinTempC;
    out.countryCode = property->countryCode;
    out.hardinessZone = property->hardinessZone;
    out.seasonModelOverride = property->seasonModelOverride;
    out.timeZoneName = property->timeZoneName;
    out.chillHoursMeanAnnual = property->chillHoursMeanAnnual;
    out.heatDaysMeanAnnual = property->heatDaysMeanAnnual;
    out.recentWinterMinC = property->recentWinterMinC;
    out.climateStatsComputedAt = property->climateStatsComputedAt;
    out.kind = property->kind;
    return out;
}

} // namespace

std::optional<QString>
UserProfileRepository::polygonJson(const std::optional<std::vector<std::pair<double, double>>>& polygon) {
    if (!polygon)
        return std::nullopt;
    auto corners = nlohmann::ordered_json::array();
    for (const auto& [latitude, longitude] : *polygon)
        corners.push_back(nlohmann::ordered_json::array({latitude, longitude}));
    return QString::fromStdString(corners.dump());
}

namespace {

// A clear flag writes NULL; otherwise a given value writes it; otherwise the column stays.
template <class T> Value<std::optional<T>> clearedOrGiven(bool clear, const std::optional<T>& given) {
    if (clear)
        return Value<std::optional<T>>::sqlNull();
    if (given)
        return std::optional<T>(*given);
    return {};
}

// For NOT NULL columns: a given value writes it, none leaves the column.
template <class T> Value<T> givenOnly(const std::optional<T>& given) {
    if (given)
        return *given;
    return {};
}

// The same for nullable columns.
template <class T> Value<std::optional<T>> givenOrAbsent(const std::optional<T>& given) {
    if (given)
        return given;
    return {};
}

const QString kByRowId = QStringLiteral("\"id\" = ?");

} // namespace

QString UserProfileRepository::defaultPropertyName(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::homestead:
        return QStringLiteral("My Homestead");
    case PropertyKind::farm:
        return QStringLiteral("My Farm");
    case PropertyKind::garden:
        break;
    }
    return QStringLiteral("My Garden");
}

QString UserProfileRepository::createInitialProfile(const InitialProfileAnswers& a) {
    const QString profileId = newUuid();
    const QString propertyId = newUuid();
    const QDateTime now = Clock::now();
    const bool gulf = isGulfCountry(a.countryCode);

    UserProfileCompanion profile{
        .id = profileId,
        .displayName = a.displayName,
        .addressText = a.addressText,
        .latitude = a.latitude,
        .longitude = a.longitude,
        .hardinessZone = a.hardinessZone,
        .extremeMinTempC = a.extremeMinTempC,
        .countryCode = a.countryCode,
        .units = a.units,
        .weekStart = a.weekStart,
        .kind = a.kind,
        .hasBees = a.hasBees,
        .hasChickens = a.hasChickens,
        .hasOtherAnimals = a.hasOtherAnimals,
        .createdAt = now,
        .updatedAt = now,
    };
    if (a.fertilizerStyle)
        profile.fertilizerStyle = *a.fertilizerStyle;

    PropertiesCompanion place{
        .id = propertyId,
        .userProfileId = profileId,
        .name = defaultPropertyName(a.kind),
        .polygonJson = polygonJson(a.polygon),
        .irrigationType = a.irrigationType,
        .irrigationMinutesPerRun = a.irrigationMinutesPerRun,
        .irrigationRunsPerWeek = a.irrigationRunsPerWeek,
        .soilType =
            a.soilType ? a.soilType : (gulf ? std::optional(kGulfSoilDefault.soilType) : std::nullopt),
        .soilDefaultsSeeded = gulf,
        .addressText = a.addressText,
        .latitude = a.latitude,
        .longitude = a.longitude,
        .extremeMinTempC = a.extremeMinTempC,
        .countryCode = a.countryCode,
        .hardinessZone = a.hardinessZone,
        .kind = a.kind,
        .createdAt = now,
        .updatedAt = now,
    };
    if (gulf) {
        place.soilPhBand = kGulfSoilDefault.phBand;
        place.soilSalinity = kGulfSoilDefault.salinity;
        place.soilCalcareous = kGulfSoilDefault.calcareous;
        place.soilSodic = kGulfSoilDefault.sodic;
    }

    m_db.transaction([&] {
        m_db.userProfile().insert(profile);
        m_db.properties().insert(place);
    });
    ActivePropertyRepository(m_db).store(propertyId);
    return profileId;
}

void UserProfileRepository::updateProfile(const QString& profileId, const ProfileUpdate& u) {
    UserProfileCompanion changes{
        .displayName = givenOrAbsent(u.displayName),
        .currencyCodeOverride = clearedOrGiven(u.clearCurrencyCodeOverride, u.currencyCodeOverride),
        .fertilizerStyle = givenOnly(u.fertilizerStyle),
        .notificationDefaultTime = givenOnly(u.notificationDefaultTime),
        .units = givenOnly(u.units),
        .weekStart = givenOnly(u.weekStart),
        .kind = givenOnly(u.kind),
        .hiveVarroaAlertThreshold = givenOnly(u.hiveVarroaAlertThreshold),
        .hiveBroodPatternAlertMin = givenOnly(u.hiveBroodPatternAlertMin),
        .hiveTemperamentAlertMax = givenOnly(u.hiveTemperamentAlertMax),
        .hiveInspectionStaleDays = givenOnly(u.hiveInspectionStaleDays),
        .hiveTraitMinSamples = givenOnly(u.hiveTraitMinSamples),
        .hiveMiteFallbackLeadWeeks = givenOnly(u.hiveMiteFallbackLeadWeeks),
        .hiveGeneticsHeritabilityWeighted = givenOnly(u.hiveGeneticsHeritabilityWeighted),
        .hasBees = givenOnly(u.hasBees),
        .hasChickens = givenOnly(u.hasChickens),
        .hasOtherAnimals = givenOnly(u.hasOtherAnimals),
        .nameRegion = clearedOrGiven(u.clearNameRegion, u.nameRegion),
        .showHijriDates = givenOnly(u.showHijriDates),
        .updatedAt = Clock::now(),
    };
    m_db.userProfile().update(changes, kByRowId, {profileId});
}

std::optional<UserProfileData> UserProfileRepository::loadProfile() {
    const auto id = ownProfileId();
    if (!id)
        return std::nullopt;
    const auto rows = m_db.userProfile().select(kByRowId, {*id}, {}, 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QString> UserProfileRepository::ownProfileId() {
    if (const auto active = ActivePropertyRepository(m_db).storedId()) {
        const auto row =
            m_db.selectFirst(QStringLiteral("SELECT u.id FROM properties p JOIN user_profile u ON "
                                            "u.id = p.user_profile_id WHERE p.id = ?"),
                             {*active});
        if (row)
            return row->text(QStringLiteral("id"));
    }
    const auto first = m_db.selectFirst(QStringLiteral("SELECT id FROM user_profile ORDER BY rowid LIMIT 1"));
    return first ? std::optional<QString>(first->text(QStringLiteral("id"))) : std::nullopt;
}

int UserProfileRepository::foldExtraProfiles() {
    // Looked for first: this runs at every start, and a write transaction waits for the file's check.
    const auto own = ownProfileId();
    if (!own || !m_db.selectFirst(QStringLiteral("SELECT 1 FROM user_profile WHERE id <> ? LIMIT 1"), {*own}))
        return 0;
    return m_db.transaction([&] {
        const auto own = ownProfileId();
        if (!own)
            return 0;
        const auto extra = m_db.select(QStringLiteral("SELECT id FROM user_profile WHERE id <> ?"), {*own});
        for (const auto& row : extra) {
            const QString id = row.text(QStringLiteral("id"));
            for (const char* table : kProfileOwnedTables)
                m_db.execute(QStringLiteral("UPDATE \"%1\" SET user_profile_id = ? WHERE user_profile_id = ?")
                                 .arg(QString::fromLatin1(table)),
                             {*own, id}, {TableUpdate{QString::fromLatin1(table), UpdateKind::update}});
            m_db.execute(QStringLiteral("DELETE FROM user_profile WHERE id = ?"), {id},
                         {TableUpdate{QStringLiteral("user_profile"), UpdateKind::delete_}});
        }
        return int(extra.size());
    });
}

std::optional<UserProfileData> UserProfileRepository::loadActiveLocationProfile() {
    const auto profile = loadProfile();
    if (!profile)
        return std::nullopt;
    const auto propertyId = ActivePropertyRepository(m_db).resolve();
    if (!propertyId)
        return profile;
    return overlayPropertyLocation(*profile, m_db.properties().findById(*propertyId));
}

std::optional<UserProfileData>
UserProfileRepository::loadLocationProfile(const std::optional<QString>& propertyId) {
    const auto profile = loadProfile();
    if (!profile || !propertyId)
        return profile;
    return overlayPropertyLocation(*profile, m_db.properties().findById(*propertyId));
}

std::optional<UserProfileData> UserProfileRepository::loadActiveLocationProfileReadOnly() {
    const auto profile = loadProfile();
    if (!profile)
        return std::nullopt;
    const auto propertyId = ActivePropertyRepository(m_db).resolveReadOnly();
    if (!propertyId)
        return profile;
    return overlayPropertyLocation(*profile, m_db.properties().findById(*propertyId));
}

std::optional<Property> UserProfileRepository::resolveActiveProperty() {
    const auto id = ActivePropertyRepository(m_db).resolve();
    if (!id)
        return std::nullopt;
    return m_db.properties().findById(*id);
}

std::optional<Property> UserProfileRepository::loadProperty(const QString& profileId) {
    // A household with several places has several rows here; the active one is "the place".
    const auto places = m_db.properties().select(QStringLiteral("\"user_profile_id\" = ?"), {profileId},
                                                 QStringLiteral("\"created_at\" ASC, rowid ASC"));
    if (places.empty())
        return std::nullopt;
    if (places.size() > 1)
        if (const auto active = ActivePropertyRepository(m_db).resolveReadOnly())
            for (const auto& place : places)
                if (place.id == *active)
                    return place;
    return places.front();
}

void UserProfileRepository::updatePropertyLocation(const QString& propertyId,
                                                   const PropertyLocationUpdate& v) {
    PropertiesCompanion changes{
        .addressText = v.addressText,
        .latitude = v.latitude,
        .longitude = v.longitude,
        .extremeMinTempC = v.extremeMinTempC,
        .countryCode = v.countryCode,
        .hardinessZone = v.hardinessZone,
        .seasonModelOverride = v.seasonModelOverride,
        .timeZoneName = v.timeZoneName,
        .chillHoursMeanAnnual = v.chillHoursMeanAnnual,
        .heatDaysMeanAnnual = v.heatDaysMeanAnnual,
        .recentWinterMinC = v.recentWinterMinC,
        .climateStatsComputedAt = v.climateStatsComputedAt,
        .updatedAt = Clock::now(),
    };
    m_db.properties().update(changes, kByRowId, {propertyId});
    if (v.countryCode.present())
        maybeSeedGulfSoilDefaults(propertyId);
}

void UserProfileRepository::setPropertyCountryCode(const QString& propertyId, const QString& countryCode) {
    updatePropertyLocation(propertyId,
                           PropertyLocationUpdate{.countryCode = std::optional<QString>(countryCode)});
}

void UserProfileRepository::setPropertyTimeZone(const QString& propertyId, const QString& timeZoneName) {
    updatePropertyLocation(propertyId,
                           PropertyLocationUpdate{.timeZoneName = std::optional<QString>(timeZoneName)});
}

void UserProfileRepository::setActivePropertyClimateStats(std::optional<double> chillHours,
                                                          std::optional<QDateTime> computedAt,
                                                          std::optional<double> heatDays,
                                                          std::optional<double> recentWinterMinC) {
    const auto place = resolveActiveProperty();
    if (!place)
        return;
    PropertyLocationUpdate values;
    // Each present, a null included, so a missing statistic clears the stale one.
    values.chillHoursMeanAnnual =
        chillHours ? Value<std::optional<double>>(chillHours) : Value<std::optional<double>>::sqlNull();
    values.heatDaysMeanAnnual =
        heatDays ? Value<std::optional<double>>(heatDays) : Value<std::optional<double>>::sqlNull();
    values.recentWinterMinC = recentWinterMinC ? Value<std::optional<double>>(recentWinterMinC)
                                               : Value<std::optional<double>>::sqlNull();
    values.climateStatsComputedAt =
        computedAt ? Value<std::optional<QDateTime>>(computedAt) : Value<std::optional<QDateTime>>::sqlNull();
    updatePropertyLocation(place->id, values);
}

void UserProfileRepository::maybeSeedGulfSoilDefaults(const QString& propertyId) {
    const auto place = m_db.properties().findById(propertyId);
    if (!place || !isGulfCountry(place->countryCode) || place->soilDefaultsSeeded)
        return;
    PropertiesCompanion changes{.soilDefaultsSeeded = true};
    if (!place->soilPhBand && !place->soilSalinity && !place->soilCalcareous && !place->soilSodic) {
        changes.soilPhBand = kGulfSoilDefault.phBand;
        changes.soilSalinity = kGulfSoilDefault.salinity;
        changes.soilCalcareous = kGulfSoilDefault.calcareous;
        changes.soilSodic = kGulfSoilDefault.sodic;
        if (!place->soilType)
            changes.soilType = kGulfSoilDefault.soilType;
        changes.updatedAt = Clock::now();
    }
    m_db.properties().update(changes, kByRowId, {propertyId});
}

void UserProfileRepository::updateProperty(const QString& propertyId, const PropertySoilUpdate& u) {
    PropertiesCompanion changes{
        .soilPhBand = clearedOrGiven(u.clearPhBand, u.phBand),
        .soilSalinity = clearedOrGiven(u.clearSalinity, u.salinity),
        .soilCalcareous = clearedOrGiven(u.clearCalcareous, u.calcareous),
        .soilSodic = clearedOrGiven(u.clearSodic, u.sodic),
        .irrigationWaterEc = clearedOrGiven(u.clearWaterEc, u.waterEc),
        .updatedAt = Clock::now(),
    };
    m_db.properties().update(changes, kByRowId, {propertyId});
}

} // namespace vd
