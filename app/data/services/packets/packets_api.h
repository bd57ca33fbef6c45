#pragma once

#include "data/api/result.h"

#include <QFuture>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

// Seed packets: the picture of one made ready for the text recogniser.
class PacketsApi {
public:
    explicit PacketsApi(std::shared_ptr<GardenDatabase> db);

    // The picked image decoded to at most `maxEdge` px (a camera's huge file never decodes
    // whole), upright, written into `folder` as a JPEG of `quality`; its path. On a worker of its
    // own; fails for an image that cannot be decoded or written.
    QFuture<Result<QString>> preparedScanImage(QString source, QString folder, int maxEdge,
                                               int quality) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
