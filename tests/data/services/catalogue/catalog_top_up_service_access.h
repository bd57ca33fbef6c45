#pragma once

#include "data/services/catalogue/catalog_top_up_service.h"

namespace vd {

// The top-up's matching keys, for the tests that pin them.
struct CatalogTopUpServiceTestAccess {
    static std::optional<QString> effectiveLatin(const OrderedJson& entry) {
        return CatalogTopUpService::_effectiveLatin(entry);
    }
    static std::map<QString, Crop> uniqueBy(const std::vector<Crop>& crops,
                                            const std::function<std::optional<QString>(const Crop&)>& key) {
        return CatalogTopUpService::_uniqueBy(crops, key);
    }
    static QString ruleContentKeyOf(const QString& careTemplateId, LifecycleAction action,
                                    LifecycleReference reference, std::int64_t offsetMinDays,
                                    std::int64_t offsetMaxDays) {
        return CatalogTopUpService::_ruleContentKeyOf(careTemplateId, action, reference, offsetMinDays,
                                                      offsetMaxDays);
    }
};

} // namespace vd
