#pragma once

#include "data/services/natives/public/flora_native_plant.h"
#include "data/services/natives/public/native_added.h"
#include "data/stream/query_stream.h"
#include "data/tables/crops_table.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The catalogue side of the native-plant suggestions.
class NativeCatalogueService {
public:
    using UuidSource = std::function<QString()>;
    explicit NativeCatalogueService(GardenDatabase& db, UuidSource newId = {});

    // The active place's two-letter US state from its last drought-monitor sync, upper-cased.
    std::optional<QString> stateCode();
    // Every crop's trimmed, lower-cased name and latin name.
    QSet<QString> cropKeys();
    std::shared_ptr<QueryStream<QSet<QString>>> watchCropKeys();

    // In one transaction: the chosen crop (or, without one, a new ornamental perennial crop named
    // after the plant) and its "Unspecified" default variety when it has none. A failure leaves
    // nothing behind.
    NativeAdded addToCatalogue(const FloraNativePlant& plant, const std::optional<QString>& existingCropId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
