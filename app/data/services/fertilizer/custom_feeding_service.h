#pragma once

#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/stream/query_stream.h"
#include "data/tables/custom_feeding_programs_table.h"

#include <functional>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// A crop's own feeding schedule (custom_feeding_programs). A crop should have one row; should a
// sync leave two, every call reads and writes the newest, so what the card shows is what a save
// changes and a remove deletes.
class CustomFeedingService {
public:
    using UuidSource = std::function<QString()>;

    explicit CustomFeedingService(GardenDatabase& db, UuidSource newId = {});

    std::optional<CustomFeedingProgram> forCrop(const QString& cropId);
    // Follows custom_feeding_programs.
    static std::shared_ptr<QueryStream<std::optional<CustomFeedingProgram>>>
    watchForCrop(GardenDatabase& db, const QString& cropId);
    // Inserts the crop's schedule or updates the one there, in one transaction.
    void save(const QString& cropId, bool isPerennial, const std::vector<CustomFeedingStage>& stages);
    // Deletes the schedule with a tombstone that keeps the row; false when there was none.
    bool remove(const QString& cropId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
