#include "data/services/planning/wishlist_service.h"

#include "data/services/planning/variety_list_store.h"

namespace vd {

namespace {
using WishlistServiceStore = VarietyListStore<WishlistItem, WishlistEntry>;
} // namespace

QString WishlistService::add(const QString& varietyId) {
    return WishlistServiceStore(m_db).add(varietyId);
}

void WishlistService::remove(const QString& id) {
    WishlistServiceStore(m_db).remove(id);
}

void WishlistService::removeByVariety(const QString& varietyId) {
    WishlistServiceStore(m_db).removeByVariety(varietyId);
}

bool WishlistService::isWishlisted(const QString& varietyId) {
    return WishlistServiceStore(m_db).contains(varietyId);
}

std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> WishlistService::watch() {
    return WishlistServiceStore(m_db).watch();
}

} // namespace vd
