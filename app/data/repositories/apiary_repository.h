#pragma once

#include "data/enums.h"
#include "data/stream/query_stream.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_location_periods_table.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Bee yards and the stays of hives away from their home yard. Calls are synchronous; screens run
// them off the UI thread.
class ApiaryRepository {
public:
    explicit ApiaryRepository(GardenDatabase& database)
        : m_db(database) {}

    // Every yard of every place, by name (byte-wise order).
    std::shared_ptr<QueryStream<std::vector<Apiary>>> watch();
    // A hive's stays, latest start first.
    std::shared_ptr<QueryStream<std::vector<HiveLocationPeriod>>> watchPeriods(const QString& hiveId);

    // The hive's open stay with the latest start, or none when it is at home.
    std::optional<HiveLocationPeriod> openPeriod(const QString& hiveId);
    std::optional<Apiary> byId(const QString& apiaryId);
    // A new yard of the place (none: of no place).
    Apiary create(const QString& name, const std::optional<QString>& propertyId = std::nullopt);
    // A yard whose name matches the trimmed name case-insensitively (first inserted wins), else a new one.
    Apiary findOrCreateByName(const QString& name, const std::optional<QString>& propertyId = std::nullopt);
    // Ends the open stay at `movedAt` and starts the next one there, in one transaction. Refuses a
    // move time before the open stay began.
    void moveHive(const QString& hiveId, const std::optional<QString>& destinationApiaryId,
                  const std::optional<QString>& label, std::optional<HiveMovePurpose> purpose,
                  const QDateTime& movedAt);
    void returnHiveHome(const QString& hiveId);
    void setHiveApiary(const QString& hiveId, const std::optional<QString>& apiaryId);
    void setCoords(const QString& apiaryId, std::optional<double> latitude, std::optional<double> longitude);

    static constexpr const char* kMoveBeforeStayStarted =
        "The move date is before the hive's current stay began.";

private:
    GardenDatabase& m_db;
};

} // namespace vd
