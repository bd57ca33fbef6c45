#pragma once

// The words the settings screen and its dialogs show for stored preferences. Plain functions of
// the profile's values, so the hub's rows and the dialogs' options read the same.

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
struct UserProfileData;

namespace settings_labels {

// The crop-name regions, in the order the dialog lists them.
struct NameRegion {
    const char* code;
};
const std::vector<NameRegion>& nameRegions();
// The label of a region code; any other code is shown as it is.
QString regionName(const QString& code);
// The region used when none is chosen: the profile's country (Gulf countries fold into "AE"),
// else the device's country, else "US".
QString automaticNameRegion(const std::optional<QString>& countryCode);
// "United Kingdom" for a stored region, else "Auto (Arabia)".
QString nameRegionLabel(const std::optional<QString>& region, const std::optional<QString>& countryCode);

// The currency codes the currency dialog offers, in order.
const QStringList& currencyCodes();
// The override, else the country's currency followed by " (auto)".
QString currencyLabel(const std::optional<QString>& overrideCode, const std::optional<QString>& countryCode);

QString seasonModelLabel(SeasonModel model);
// "(not set)", "Hot-season" for an override, "Automatic (Frost-based)" for a stored window's model.
QString growingCalendarLabel(const std::optional<QString>& overrideName,
                             const std::optional<SeasonModel>& storedWindowModel);

QString weekdayLabel(WeekStart day, const AppLocalizations& texts);
QString kindLabel(PropertyKind kind);
QString unitsLabel(Units units);
QString fertilizerStyleLabel(FertilizerStyle style);
// "7a · USDA scale", or "(not set)" without a zone.
QString hardinessZoneLabel(const std::optional<QString>& zone, std::optional<double> latitude,
                           std::optional<double> longitude);
// "40.71280, -74.00600"; empty unless both are known.
QString coordinatesLabel(std::optional<double> latitude, std::optional<double> longitude);
// The reminder time as stored, split into hour and minute: 8:00 when a part cannot be read.
std::pair<int, int> reminderTime(const QString& stored);
QString reminderTimeText(int hour, int minute);

QString notSet();

} // namespace settings_labels
} // namespace vd
