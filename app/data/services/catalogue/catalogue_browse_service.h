#pragma once

#include "data/services/catalogue/public/catalogue_browse.h"
#include "data/stream/query_stream.h"

#include <QSet>
#include <memory>

namespace vd {

class GardenDatabase;

// The reads behind the catalogue browser.
class CatalogueBrowseService {
public:
    explicit CatalogueBrowseService(GardenDatabase& db)
        : m_db(db) {}

    // What the browser shows: a failed read of the crops raises; the varieties, the growing ids
    // and the native keys fall back to empty so the crops still show.
    CatalogueSnapshot snapshot();
    // The snapshot again whenever one of the tables it reads changes.
    std::shared_ptr<QueryStream<CatalogueSnapshot>> watch();
    static const QSet<QString>& tables();

    // The species keys cached as native at the active place's state, and every fresh cached status.
    void readNativeCache(CatalogueSnapshot& into);

private:
    GardenDatabase& m_db;
};

} // namespace vd
