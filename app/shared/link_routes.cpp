/*
 * Keeps the shared route table, built on first use, and wraps a hive's widget in a titled page.
 */
#include "shared/link_routes.h"

#include "shared/page.h"

namespace vd {

LinkRoutes& LinkRoutes::instance() {
    static LinkRoutes routes;
    return routes;
}

Page* routedHivePage(const QString& hiveId, const QString& hiveName) {
    const auto& make = LinkRoutes::instance().hivePage;
    if (!make)
        return nullptr;
    // The page comes first because it is the parent passed to the slot.
    auto* page = new Page(hiveName);
    page->setBody(make(hiveId, page));
    return page;
}

} // namespace vd
