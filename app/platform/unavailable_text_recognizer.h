#pragma once

#include "platform/text_recognizer.h"

namespace vd {

// What a build without a text-recognition engine has: every recognition fails.
class UnavailableTextRecognizer : public TextRecognizer {
public:
    bool isAvailable() const override { return false; }
    std::vector<RecognizedBlock> recognize(const QString&) override {
        throw TextRecognitionError("This build has no text recognition.");
    }
};

} // namespace vd
