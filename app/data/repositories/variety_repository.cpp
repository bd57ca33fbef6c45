#include "data/repositories/variety_repository.h"

#include "data/db/garden_database.h"

#include <iterator>
#include <utility>

namespace vd {

namespace {

// Keeps a statement well below SQLite's limit on bound parameters.
constexpr qsizetype kIdsPerQuery = 500;

template <class Tbl> auto selectByIds(Tbl& table, const QStringList& ids) {
    std::vector<typename Tbl::Row> out;
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerQuery) {
        const QStringList chunk = ids.mid(start, kIdsPerQuery);
        QStringList marks;
        SqlValues binds;
        for (const auto& id : chunk) {
            marks << QStringLiteral("?");
            binds.push_back(id);
        }
        auto rows =
            table.select(QStringLiteral("\"id\" IN (") + marks.join(QStringLiteral(", ")) + u')', binds);
        std::move(rows.begin(), rows.end(), std::back_inserter(out));
    }
    return out;
}

} // namespace

VarietyAndCropLookup VarietyRepository::withCrops(const QStringList& varietyIds) {
    VarietyAndCropLookup out;
    QStringList ids = varietyIds;
    ids.removeDuplicates();
    if (ids.isEmpty())
        return out;
    QStringList cropIds;
    for (auto& variety : selectByIds(m_db.varieties(), ids)) {
        cropIds << variety.cropId;
        QString key = variety.id;
        out.varieties.emplace(std::move(key), std::move(variety));
    }
    cropIds.removeDuplicates();
    if (cropIds.isEmpty())
        return out;
    for (auto& crop : selectByIds(m_db.crops(), cropIds)) {
        QString key = crop.id;
        out.crops.emplace(std::move(key), std::move(crop));
    }
    return out;
}

} // namespace vd
