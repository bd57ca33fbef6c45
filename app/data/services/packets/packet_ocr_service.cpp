#include "data/services/packets/packet_ocr_service.h"

#include "platform/text_recognizer.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace vd {

PacketOcrService::PacketOcrService(std::shared_ptr<TextRecognizer> recognizer)
    : m_recognizer(recognizer ? std::move(recognizer) : TextRecognizer::current()) {}

QFuture<std::vector<OcrLine>> PacketOcrService::recognizeLines(const QString& imagePath) const {
    using Promise = QPromise<std::vector<OcrLine>>;
    return QtConcurrent::run(
        [](Promise& promise, const std::shared_ptr<TextRecognizer>& recognizer, const QString& path) {
            try {
                std::vector<OcrLine> lines;
                for (const RecognizedBlock& block : recognizer->recognize(path))
                    for (const RecognizedLine& line : block)
                        lines.push_back({line.text, line.box.top(), line.box.height(), line.box.width()});
                promise.addResult(std::move(lines));
            } catch (...) {
                // As thrown, not wrapped, so the caller can tell what failed.
                promise.setException(std::current_exception());
            }
        },
        m_recognizer, imagePath);
}

} // namespace vd
