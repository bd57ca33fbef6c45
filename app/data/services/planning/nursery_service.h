#pragma once

#include "data/services/planning/public/nursery_item.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The nursery: active plantings that still need a plot, of the given place (else the active
// one) and of no place, oldest first.
class NurseryService : public NurseryRules {
public:
    explicit NurseryService(GardenDatabase& db)
        : m_db(db) {}

    std::vector<NurseryItem> items(const std::optional<QString>& placeId = std::nullopt);
    static std::shared_ptr<QueryStream<std::vector<NurseryItem>>>
    watch(GardenDatabase& db, const std::optional<QString>& placeId = std::nullopt);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
