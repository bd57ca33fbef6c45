#pragma once

#include "data/api/profile_types.h"

#include <QString>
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
    std::optional<UserProfileData> loadProfile();
    std::optional<UserProfileData> loadActiveLocationProfile();
    // The same without storing the resolved active place (for readers that must write nothing).
    std::optional<UserProfileData> loadActiveLocationProfileReadOnly();
    std::optional<Property> resolveActiveProperty();
    // The profile's place; with several, the active property (else the oldest).
    std::optional<Property> loadProperty(const QString& profileId);
    void updatePropertyLocation(const QString& propertyId, const PropertyLocationUpdate& values);
    void setActivePropertyCountryCode(const QString& countryCode);
    void setActivePropertyTimeZone(const QString& timeZoneName);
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
