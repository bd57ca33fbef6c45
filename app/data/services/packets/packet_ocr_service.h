#pragma once

#include "data/services/packets/public/ocr_line.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <vector>

namespace vd {

class TextRecognizer;

// Recognises the text of a seed-packet photo, off the UI thread, as lines with their boxes.
class PacketOcrService {
public:
    // The platform's recogniser unless one is given.
    explicit PacketOcrService(std::shared_ptr<TextRecognizer> recognizer = nullptr);

    // Every line, blocks in the recogniser's order and lines in block order. Fails with the
    // recogniser's TextRecognitionError (no recogniser, an unreadable file) unchanged.
    QFuture<std::vector<OcrLine>> recognizeLines(const QString& imagePath) const;

private:
    std::shared_ptr<TextRecognizer> m_recognizer;
};

} // namespace vd
