#pragma once

#include "data/services/soil/public/soil_api.h"
#include "data/services/soil/public/soil_test_entry.h"
#include "data/stream/query_stream.h"
#include "data/tables/properties_table.h"
#include "data/tables/soil_tests_table.h"
#include "data/tables/zones_table.h"

#include <QDateTime>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Soil tests and their plot and planting tags. Every write is one transaction and reaches the
// caller as an exception when it fails (InvalidDataException for a value no test may hold).
class SoilTestService {
public:
    using UuidSource = std::function<QString()>;

    explicit SoilTestService(GardenDatabase& db, UuidSource newId = {});

    // Every test of every property, newest sample first, undated ones last.
    std::vector<SoilTest> allTests();
    static std::shared_ptr<QueryStream<std::vector<SoilTest>>> watchAll(GardenDatabase& db);
    std::optional<SoilTest> test(const QString& id);
    // The place a new test belongs to: the active property (of the household's profile).
    std::optional<Property> propertyForNewTest();

    // Adds a test (no id) or rewrites the form's columns of one; the plot column, the lab dates,
    // the group letter and the creation time of an existing test stay. A pH outside 0 to 14 or a
    // negative amount is refused. Returns the test's id.
    QString save(const std::optional<QString>& id, const QString& propertyId, const SoilTestEntry& entry);
    // Deletes the test (its tags go with it) and keeps the row in its tombstone. False when the
    // row is already gone.
    bool remove(const QString& id);

    // The plots of the test's own property, by name.
    std::vector<Zone> plotsOfProperty(const QString& propertyId);
    // The plots of the property with the crops of their active plantings, each crop once and with
    // the pH range `cropPh` gives it (a crop it gives none is left out).
    std::vector<SoilBed> bedsOfProperty(const QString& propertyId, const CropPhRange& cropPh);
    QSet<QString> taggedPlotIds(const QString& testId);
    // Adds and removes plot tags so that exactly `plotIds` are tagged; no change writes nothing.
    void setPlotTags(const QString& testId, const QSet<QString>& plotIds);
    void untagPlot(const QString& testId, const QString& plotId);

    // The tagged plantings in any status; a missing variety reads "?", a missing crop "?" before
    // the variety part.
    std::vector<SoilTestTaggedPlanting> taggedPlantings(const QString& testId);
    // Active and planned plantings of the property, by crop then variety name.
    std::vector<SoilTestTaggedPlanting> offeredPlantings(const QString& propertyId);
    void setPlantingTags(const QString& testId, const QSet<QString>& plantingIds);
    void untagPlanting(const QString& testId, const QString& plantingId);

    static QString plantingLabel(const std::optional<QString>& cropName,
                                 const std::optional<QString>& varietyName);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
