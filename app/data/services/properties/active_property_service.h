#pragma once

// Makes another of the user's places the active one. Usage:
//   const auto report = ActivePropertyService(db).switchTo(placeId);
//   if (!report.switched()) show(report.error);
// Synchronous: run it off the UI thread.

#include <QString>

namespace vd {

class GardenDatabase;

enum class PropertySwitchOutcome {
    switched,
    placeMissing,  // no place has that id: the stored choice is left as it was
    placeArchived, // the place was archived meanwhile: the stored choice is left as it was
    failed,        // the database refused: `error` says why, nothing changed
};

struct PropertySwitchReport {
    PropertySwitchOutcome outcome = PropertySwitchOutcome::failed;
    QString error; // a short English reason, empty after a switch
    bool switched() const { return outcome == PropertySwitchOutcome::switched; }
};

class ActivePropertyService {
public:
    explicit ActivePropertyService(GardenDatabase& db)
        : m_db(db) {}

    // Checks the place and stores it as the active property in one transaction. Never throws.
    PropertySwitchReport switchTo(const QString& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
