#pragma once

#include "data/enums.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/settings/public/preference_write.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// The settings screen's writes of the household profile and of the active place. Each write is
// one transaction and reports instead of throwing. Blocking: run it off the UI thread.
class PreferenceMutator {
public:
    explicit PreferenceMutator(GardenDatabase& database);
    PreferenceMutator(GardenDatabase& database, FrostDateService frost);

    // The given fields of the one profile row (and its update time).
    PreferenceWrite updateProfile(const ProfileUpdate& update);
    // The household's kind and the active place's kind together: the screen shows the place's
    // kind, so writing only the profile's would change nothing on screen.
    PreferenceWrite setKind(PropertyKind kind);
    // The active place's zone (none clears it). The extreme minimum follows the zone on the USDA
    // scale; a zone without a finite lower bound, or another scale, keeps the stored minimum. A
    // USDA zone of the built-in table also gives the place its frost dates (no network needed)
    // unless the place has dates of its own from the climate archive.
    PreferenceWrite setHardinessZone(const std::optional<QString>& zone, bool usdaScale);
    // Stores the override of the active place, then asks the archive for the window of that model
    // at these coordinates (when both are known) and stores it.
    CalendarWrite setGrowingCalendar(std::optional<SeasonModel> pick, std::optional<double> latitude,
                                     std::optional<double> longitude);
    // Frost dates the user typed: the month and day of each count (a fall day before the spring
    // one falls in the next year, as south of the equator). They replace any other dates of the
    // place, and neither the cycle nor a typed zone replaces them. The same day twice is refused.
    PreferenceWrite setFrostDates(const QDate& lastSpring, const QDate& firstFall);
    // The active place's frost dates; none without any. Throws on a database failure.
    std::optional<StoredFrostDates> storedFrostDates();
    // The active place's stored window; none without one. Throws on a database failure.
    std::optional<StoredSeasonModels> storedSeasonWindow();

private:
    void storeZoneFrostDates(const std::optional<QString>& zone, const Property& place);

    GardenDatabase& m_db;
    FrostDateService m_frost;
};

} // namespace vd
