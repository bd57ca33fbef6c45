#pragma once

#include "data/api/result.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The hives as a link names them.
class HivesApi {
public:
    explicit HivesApi(std::shared_ptr<GardenDatabase> db);

    // The hive's name; none when no hive has that id.
    QFuture<Result<std::optional<QString>>> hiveName(QString hiveId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
