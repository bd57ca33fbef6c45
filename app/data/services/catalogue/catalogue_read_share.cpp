/*
 * Keeps one shared copy of the crops table and one of the shipped file. A reread replaces the
 * pointer, not the data, so a caller still holding an older list keeps it intact.
 */
#include "data/services/catalogue/catalogue_read_share.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/catalogue/seed_file_shapes.h"

namespace vd {

CatalogueReadShare::WriteStamp CatalogueReadShare::writeStamp() {
    auto connection = m_db.connection();
    WriteStamp stamp;
    stamp.ownChanges = connection->totalChanges();
    // SQLite's data_version moves only for commits by other connections, hence the separate count
    // of this connection's own changes.
    if (const auto row = m_db.selectFirst(QStringLiteral("PRAGMA data_version")))
        stamp.dataVersion = row->integer(QStringLiteral("data_version"));
    return stamp;
}

std::shared_ptr<const std::vector<Crop>> CatalogueReadShare::crops() {
    // No write may come between the stamp and the read it vouches for.
    if (DataThread::awaitedFromHere())
        return DataThread::call([this] { return crops(); });
    auto connection = m_db.connection();
    std::lock_guard lock(connection->mutex());
    const WriteStamp now = writeStamp();
    // The stamp is stored only after the read succeeds; if the read throws, the old pair stays and
    // the next call reads again.
    if (!m_crops || !(now == m_cropsStamp)) {
        m_crops = std::make_shared<const std::vector<Crop>>(m_db.crops().all());
        m_cropsStamp = now;
        ++m_cropReads;
    }
    return m_crops;
}

std::shared_ptr<const OrderedJson> CatalogueReadShare::shippedCrops() {
    // A load that throws leaves the pointer null, so a later call tries again.
    if (!m_shipped) {
        m_shipped = std::make_shared<const OrderedJson>(
            seed_file::loadObject(QString::fromLatin1(seed_shapes::kCropsFile)));
        ++m_shippedReads;
    }
    return m_shipped;
}

} // namespace vd
