#pragma once

#include "data/services/planning/variety_list_store.h"
#include "data/tables/wishlist_items_table.h"

namespace vd {

struct WishlistEntry {
    WishlistItem item{};
    Variety variety{};
    Crop crop{};
    bool operator==(const WishlistEntry&) const = default;
};

// Varieties the user would like to grow some day; shared by every place.
class WishlistService {
public:
    explicit WishlistService(GardenDatabase& db)
        : m_store(db) {}

    QString add(const QString& varietyId) { return m_store.add(varietyId); }
    void remove(const QString& id) { m_store.remove(id); }
    void removeByVariety(const QString& varietyId) { m_store.removeByVariety(varietyId); }
    bool isWishlisted(const QString& varietyId) { return m_store.contains(varietyId); }
    // Newest first.
    std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> watch() { return m_store.watch(); }

private:
    VarietyListStore<WishlistItem, WishlistEntry> m_store;
};

} // namespace vd
