/*
 * Pins the property zone to a fixed one before a report test's body runs and restores the shared
 * zone and clock afterwards. The row writers all insert through the one temporary database owned
 * by the fixture. Timestamps for them come from at(), which reads the pinned zone, so a year,
 * month and day mean the property's calendar and not the computer's.
 */
#pragma once

// A real database in the Los Angeles property zone, with the writers the report tests share.
#include "data/helpers/property_time_zone.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd::test {

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture() { PropertyTimeZone::set(QStringLiteral("America/Los_Angeles")); }
    // Zone and clock are static state that outlives the fixture. The clock is reset here although
    // the constructor never fixes it, because a test may do so and the next one must not inherit
    // that time.
    ~ReportFixture() override {
        PropertyTimeZone::clear();
        Clock::reset();
    }

    GardenDatabase& db() { return m_temp.db(); }

    // A wall-clock time on the property's calendar.
    static QDateTime at(int y, int m, int d, int hour = 12, int minute = 0) {
        return propertyDateTime(QDate(y, m, d), QTime(hour, minute));
    }

    // With the name "Unspecified" only the crop is written and varietyId goes unused. The crop
    // goes first, since the variety row refers to it.
    void addCropWithVariety(const QString& cropId, const QString& cropName, const QString& varietyId,
                            const QString& varietyName) {
        addPlantCrop(db(), {.id = cropId, .name = cropName});
        if (varietyName != QLatin1String("Unspecified"))
            addPlantVariety(db(), varietyId, cropId, varietyName);
    }

    // Status and archive time are written as given and not matched to each other, so an archived
    // planting needs both arguments.
    void addPlanting(const QString& id, const QString& varietyId, const QDateTime& started,
                     std::optional<QString> propertyId = QStringLiteral("home"),
                     PlantingStatus status = PlantingStatus::active,
                     std::optional<QDateTime> archivedAt = std::nullopt) {
        db().plantings().insert(PlantingsCompanion{.id = id,
                                                   .varietyId = varietyId,
                                                   .propertyId = propertyId,
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = started,
                                                   .status = status,
                                                   .archivedAt = archivedAt});
    }

    void addSample(const QString& id, const QDateTime& when, std::optional<double> tempF,
                   std::optional<double> precipIn = std::nullopt,
                   std::optional<QString> propertyId = QStringLiteral("home")) {
        db().weatherSamples().insert(WeatherSamplesCompanion{.id = id,
                                                             .propertyId = propertyId,
                                                             .sampledAt = when,
                                                             .tempF = tempF,
                                                             .precipTodayIn = precipIn});
    }

private:
    TempDatabase m_temp;
};

} // namespace vd::test
