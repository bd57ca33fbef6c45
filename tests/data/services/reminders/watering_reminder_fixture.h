#pragma once

// A rule-engine run with coordinates, the forecast and archive fakes on 127.0.0.1, and writers for
// the crops, plantings, irrigation zones and injectors the watering and feeding reminders read.
#include "data/services/irrigation/irrigation_test_weather.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/zones_table.h"
#include "support/plant_rows.h"
#include "support/rule_engine_fixture.h"

#include <QStringList>
#include <algorithm>

namespace vd::test {

class WateringReminderFixture : public RuleEngineFixture {
protected:
    void SetUp() override {
        setUpGarden({.latitude = 45.5, .longitude = -122.6});
        at(QDateTime(QDate(2026, 7, 15), QTime(10, 0)));
        dryWeek(0);
    }

    // The week behind today with `inches` of ET on yesterday, no rain, nothing ahead.
    void dryWeek(double inches, double rainTomorrowIn = 0) {
        // The advisor keeps the series for hours: a new week of weather starts from no copy.
        db().execute(QStringLiteral("DELETE FROM kv_cache WHERE key LIKE 'et\\_series\\_%' ESCAPE '\\'"));
        weather.series({{-1, {.etMm = inches * kMmPerInch}}, {1, {.rainMm = rainTomorrowIn * kMmPerInch}}});
    }

    void crop(const QString& id, const QString& name, PlantUse use = PlantUse::vegetable,
              bool perennial = false) {
        addPlantCrop(db(), {.id = id, .name = name, .use = use, .perennial = perennial});
    }
    // A planting of the crop's placeholder variety at home.
    void plant(const QString& id, const QString& cropId, const PlantingsCompanion& extra = {}) {
        addPlantRow(db(), {.id = id,
                           .varietyId = cropId + QStringLiteral("-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .started = QDateTime(QDate(2026, 5, 1), QTime(12, 0))});
        PlantingsCompanion values = extra;
        values.updatedAt = Clock::now();
        db().plantings().update(values, QStringLiteral("\"id\" = ?"), {id});
    }
    void irrigationZone(const QString& id, const QString& name, IrrigationType type, int minutes,
                        std::optional<int> calibration = std::nullopt, int runsPerWeek = 3) {
        db().irrigationZones().insert(IrrigationZonesCompanion{.id = id,
                                                               .propertyId = QStringLiteral("home"),
                                                               .name = name,
                                                               .irrigationType = type,
                                                               .irrigationMinutesPerRun = minutes,
                                                               .irrigationRunsPerWeek = runsPerWeek,
                                                               .irrigationCalibrationMinutes = calibration});
    }

    // A plot at home, watered by `irrigationZoneId` when given.
    void plot(const QString& id, const QString& name, std::optional<QString> irrigationZoneId = std::nullopt,
              std::optional<GrowingMedium> medium = std::nullopt) {
        db().zones().insert(ZonesCompanion{.id = id,
                                           .propertyId = QStringLiteral("home"),
                                           .irrigationZoneId = irrigationZoneId,
                                           .name = name,
                                           .kind = ZoneKind::bed,
                                           .growingMedium = medium});
    }

    RuleEngineReport pass(bool force = true) {
        RuleEngine engine(db(), *service);
        return engine.reconcileIrrigationOnly(force);
    }
    std::vector<Reminder> openWithPrefix(const QString& prefix) {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(u'[' + prefix))
                out.push_back(std::move(r));
        return out;
    }
    QStringList openTitles(const QString& prefix) {
        QStringList out;
        for (const Reminder& r : openWithPrefix(prefix))
            out << r.title;
        std::sort(out.begin(), out.end());
        return out;
    }

    IrrigationWeather weather;
};

} // namespace vd::test
