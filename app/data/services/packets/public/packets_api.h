#pragma once

#include "data/api/result.h"
#include "data/services/packets/public/ocr_line.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// Seed packets: the picture of one made ready for the text recogniser, and its text read.
class PacketsApi {
public:
    explicit PacketsApi(std::shared_ptr<GardenDatabase> db);

    // The picked image decoded to at most `maxEdge` px (a camera's huge file never decodes
    // whole), upright, written into `folder` as a JPEG of `quality`; its path. On a worker of its
    // own; fails for an image that cannot be decoded or written.
    QFuture<Result<QString>> preparedScanImage(QString source, QString folder, int maxEdge,
                                               int quality) const;
    // Every line the platform's recogniser finds in the image, blocks in its order and lines in
    // block order, off the UI thread; fails when there is no recogniser or the file cannot be read.
    QFuture<Result<std::vector<OcrLine>>> recognizeLines(QString imagePath) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
