#pragma once

#include "data/services/planning/public/wishlist_entry.h"
#include "data/stream/query_stream.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/wishlist_items_table.h"

#include <QString>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// Varieties the user would like to grow some day; shared by every place.
class WishlistService {
public:
    explicit WishlistService(GardenDatabase& db)
        : m_db(db) {}

    QString add(const QString& varietyId);
    void remove(const QString& id);
    void removeByVariety(const QString& varietyId);
    bool isWishlisted(const QString& varietyId);
    // Newest first.
    std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> watch();

private:
    GardenDatabase& m_db;
};

} // namespace vd
