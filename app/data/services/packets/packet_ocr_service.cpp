#include "data/services/packets/packet_ocr_service.h"

#include "data/api/on_worker.h"
#include "platform/text_recognizer.h"

namespace vd {

PacketOcrService::PacketOcrService(std::shared_ptr<TextRecognizer> recognizer)
    : m_recognizer(recognizer ? std::move(recognizer) : TextRecognizer::current()) {}

QFuture<std::vector<OcrLine>> PacketOcrService::recognizeLines(const QString& imagePath) const {
    // What the recogniser throws reaches the caller as thrown, so it can tell what failed.
    return workerFuture([recognizer = m_recognizer, path = imagePath] {
        std::vector<OcrLine> lines;
        for (const RecognizedBlock& block : recognizer->recognize(path))
            for (const RecognizedLine& line : block)
                lines.push_back({line.text, line.box.top(), line.box.height(), line.box.width()});
        return lines;
    });
}

} // namespace vd
