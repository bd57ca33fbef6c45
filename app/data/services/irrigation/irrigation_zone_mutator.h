#pragma once

#include "data/enums.h"
#include "data/services/irrigation/irrigation_unit.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The inline injector of a zone as the editor holds it, in stored units (US gallons, gallons an
// hour, square feet, per 1000 sq ft; N, P and K as fractions).
struct ZoneFertigationEdit {
    QString name{};
    InjectorKind kind = InjectorKind::differentialPressure;
    QString brand{};
    double tankGal = 0;
    std::int64_t dilutionRatio = 0;
    double systemFlowGph = 0;
    QString fertilizerLabel{};
    FertilizerForm form = FertilizerForm::waterSoluble;
    double nFraction = 0, pFraction = 0, kFraction = 0;
    std::optional<double> coverageSqft{};
    std::optional<double> doseLbPer1000Sqft{};
    std::optional<double> doseCupsPer1000Sqft{};
};

// One save of the zone editor.
struct ZoneEdit {
    std::optional<QString> zoneId{}; // the stored zone; none for a new one
    QString propertyId{};
    QString name{};
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> minutesPerRun{};
    std::optional<std::int64_t> frequency{}; // days a week or the interval, by `mode`
    IrrigationFrequencyMode mode = IrrigationFrequencyMode::daysPerWeek;
    std::int64_t runsPerDay = 1;
    bool resetCalibration = true;
    std::optional<SoilType> soilType{};
    std::optional<MulchType> mulchType{};
    bool isEnabled = true;
    std::vector<QString> plotIds{};
    std::vector<QString> plantIds{};
    std::optional<ZoneFertigationEdit> fertigation{}; // none: no injector on the zone
    std::optional<QString> fertigationSetupId{};      // the setup the editor holds
};

struct ZoneSaveOutcome {
    bool saved = false;
    QString message{}; // why nothing was saved
    std::optional<IrrigationZone> zone{};
    std::optional<FertigationSetup> fertigationSetup{};
};

// The writes of the irrigation settings and the zone editor. A save is one transaction: a
// failure anywhere keeps the stored zone, its members and its injector as they were.
class IrrigationZoneMutator {
public:
    using UuidSource = std::function<QString()>;
    static inline const QString kSingleZoneName = QStringLiteral("Whole property");

    explicit IrrigationZoneMutator(GardenDatabase& db, UuidSource newId = {});

    // The one zone of the single-line choice, with no schedule yet. Returns its id.
    QString createSingleZone(const QString& propertyId);
    // Checks the edit, then writes the zone, a schedule snapshot, the plot and plant links and the
    // injector. Never throws: a refused edit or a failed write comes back as the message.
    ZoneSaveOutcome save(const ZoneEdit& edit);
    // Deletes the zone and its injectors with tombstones, so a paired device deletes them too;
    // plots and plantings stay, unlinked. False when the zone was already gone.
    bool remove(const QString& zoneId);

    // The weekly minutes the advisor is recalibrated to, when the schedule is complete.
    static std::optional<std::int64_t> calibrationMinutes(const ZoneEdit& edit);
    // Why the edit cannot be saved; empty when it can.
    static QString refusal(const ZoneEdit& edit);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
