#pragma once

#include "data/services/advisories/public/crop_salt_tolerance.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// Crop salt tolerance from the shipped table. The table is read on the first lookup and kept for
// the life of the service; a lookup that cannot read it throws SeedFileError and keeps nothing,
// so the next one tries again. Safe to share between threads.
class CropSaltToleranceService {
public:
    static constexpr const char* kFile = "assets/seed/crop_salt_tolerance.json";

    CropSaltToleranceService() = default;
    CropSaltToleranceService(const CropSaltToleranceService&) = delete;
    CropSaltToleranceService& operator=(const CropSaltToleranceService&) = delete;

    // The name, then the aliases (the crop's id among them), trimmed and lower-cased: the first
    // that is a key exactly, else the first whose last whole word is ("bush bean"). Never a part
    // of a word: buckwheat is not wheat, pear not pea.
    std::optional<CropSaltTolerance> forCrop(const QString& name, const QStringList& aliases = {});

private:
    struct Table {
        std::vector<std::pair<QString, CropSaltTolerance>> inFileOrder;
        QHash<QString, qsizetype> indexOf;
    };
    const Table& load();
    static Table parse();

    std::mutex m_mutex;
    std::optional<Table> m_table;
};

} // namespace vd
