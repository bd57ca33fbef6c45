#pragma once

#include "platform/text_recognizer.h"

namespace vd {

// Tesseract 5 with its English language data (Debian's tesseract-ocr-eng). Each recognition has
// an engine of its own, so recognitions on several threads do not meet; each is stopped by the
// engine's progress monitor once it has run for the time limit.
class TesseractTextRecognizer : public TextRecognizer {
public:
    explicit TesseractTextRecognizer(int timeLimitMs = kDefaultTimeLimitMs);

    bool isAvailable() const override;
    std::vector<RecognizedBlock> recognize(const QString& imagePath) override;

private:
    int m_timeLimitMs;
};

} // namespace vd
