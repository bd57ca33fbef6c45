#include "data/services/packets/public/packets_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/services/packets/packet_ocr_service.h"
#include "data/services/photos/photo_service.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <stdexcept>

namespace vd {

namespace {
class PacketImageUnreadable : public std::runtime_error {
public:
    PacketImageUnreadable()
        : std::runtime_error("the picked image could not be decoded or written") {}
};
} // namespace

PacketsApi::PacketsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<QString>> PacketsApi::preparedScanImage(QString source, QString folder, int maxEdge,
                                                       int quality) const {
    return onWorker([source, folder, maxEdge, quality] {
        const QImage image = PhotoService::decodePicked(source, maxEdge);
        if (image.isNull())
            throw PacketImageUnreadable();
        const QString path = QDir(folder).filePath(QStringLiteral("packet.jpg"));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(quality);
        if (!writer.write(image))
            throw PacketImageUnreadable();
        return path;
    });
}

QFuture<Result<std::vector<OcrLine>>> PacketsApi::recognizeLines(QString imagePath) const {
    return PacketOcrService().recognizeLines(imagePath).then(
        [](QFuture<std::vector<OcrLine>> lines) { return caughtFailure([&] { return lines.result(); }); });
}

} // namespace vd
