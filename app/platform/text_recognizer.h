#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vd {

// A recognition that did not give text: no recogniser on this computer, an unreadable image, or
// one that took too long.
class TextRecognitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One recognised line of text with its box, in the image's pixels (upright as shown).
struct RecognizedLine {
    QString text;
    QRectF box;
    bool operator==(const RecognizedLine&) const = default;
};

// The lines of one text block, top to bottom.
using RecognizedBlock = std::vector<RecognizedLine>;

// On-device recognition of Latin-script text in a photo. Tesseract where the build has it; a
// recogniser that always fails where it does not; fakes in tests.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    // False when every recognize() would fail (no engine, or no English language data).
    virtual bool isAvailable() const = 0;
    // The blocks in reading order. Blocks the calling thread for seconds: call it off the UI
    // thread. Throws TextRecognitionError.
    virtual std::vector<RecognizedBlock> recognize(const QString& imagePath) = 0;

    // The registered recogniser, else the built-in one.
    static std::shared_ptr<TextRecognizer> current();
    // Tesseract when the build has it, else one that always fails.
    static std::shared_ptr<TextRecognizer> builtIn();
    // A Tesseract recogniser that stops each recognition after the time limit; null when the build
    // has none or its module cannot be loaded.
    static constexpr int kDefaultTimeLimitMs = 30'000;
    static std::shared_ptr<TextRecognizer> tesseract(int timeLimitMs);
};

} // namespace vd
