#pragma once

// Makes another of the user's places the active one. Usage:
//   const auto report = ActivePropertyService(db).switchTo(placeId);
//   if (!report.switched()) show(report.error);
// Synchronous: run it off the UI thread.

#include "data/services/properties/public/property_switch_report.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

class ActivePropertyService {
public:
    explicit ActivePropertyService(GardenDatabase& db)
        : m_db(db) {}

    // Checks the place and stores it as the active property in one transaction. Never throws.
    PropertySwitchReport switchTo(const QString& propertyId);

    // Makes the active place's zone (the profile's while the place has no location; none without
    // one) the zone dates are read in, and answers the place. Called where the active place or its
    // zone changes (a switch, a new place, a corrected address, the refresh after a restore), never
    // by a read. Read and set in one transaction: a zone another thread stores for the place
    // meanwhile is not overwritten by an older read.
    std::optional<QString> followActiveZone();

    // Stores a zone found for a place, and makes it the zone dates are read in only while that
    // place is still the active one. In one transaction: a switch to another place that stores its
    // choice meanwhile sets its own zone after this.
    void storeZone(const QString& propertyId, const QString& timeZoneName);

private:
    GardenDatabase& m_db;
};

} // namespace vd
