#pragma once

#include "data/api/profile_types.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// The write path of the household profile and of places' location, climate and soil fields.
// Calls are synchronous; screens run them off the UI thread.
class UserProfileRepository {
public:
    explicit UserProfileRepository(GardenDatabase& database)
        : m_db(database) {}

    // The profile and its first place in one transaction; the place becomes the active property.
    QString createInitialProfile(const InitialProfileAnswers& answers);
    void updateProfile(const QString& profileId, const ProfileUpdate& update);
    // The installation's own profile (see ownProfileId).
    std::optional<UserProfileData> loadProfile();
    // The profile is one row per installation: the one whose place is the active choice here, else
    // the first stored. A paired device's profile merges into it and never stands beside it.
    std::optional<QString> ownProfileId();
    // Folds any other profile row (an older build's pairing left two) into the own one: their
    // places, compost bins and equipment move to it and the extra rows go. The number folded.
    int foldExtraProfiles();
    // The tables whose rows belong to a profile, with the column naming it.
    static constexpr std::array<const char*, 3> kProfileOwnedTables{"properties", "compost_bins",
                                                                    "equipment"};
    std::optional<UserProfileData> loadActiveLocationProfile();
    // The profile with the given place's location block (the profile's own without one).
    std::optional<UserProfileData> loadLocationProfile(const std::optional<QString>& propertyId);
    // The same without storing the resolved active place (for readers that must write nothing).
    std::optional<UserProfileData> loadActiveLocationProfileReadOnly();
    std::optional<Property> resolveActiveProperty();
    // The profile's place; with several, the active property (else the oldest).
    std::optional<Property> loadProperty(const QString& profileId);
    void updatePropertyLocation(const QString& propertyId, const PropertyLocationUpdate& values);
    // Named by id: a value looked up for one place never lands on another that became active meanwhile.
    void setPropertyCountryCode(const QString& propertyId, const QString& countryCode);
    void setPropertyTimeZone(const QString& propertyId, const QString& timeZoneName);
    void setActivePropertyClimateStats(std::optional<double> chillHours, std::optional<QDateTime> computedAt,
                                       std::optional<double> heatDays,
                                       std::optional<double> recentWinterMinC);
    void maybeSeedGulfSoilDefaults(const QString& propertyId);
    void updateProperty(const QString& propertyId, const PropertySoilUpdate& update);

    static QString defaultPropertyName(PropertyKind kind);
    // [[latitude, longitude], ...] as JSON text; an empty polygon is "[]", none is none.
    static std::optional<QString>
    polygonJson(const std::optional<std::vector<std::pair<double, double>>>& polygon);

private:
    GardenDatabase& m_db;
};

} // namespace vd
