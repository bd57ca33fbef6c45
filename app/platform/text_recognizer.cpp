#include "platform/text_recognizer.h"

#include "platform/platform.h"
#include "platform/unavailable_text_recognizer.h"

#if VERDAMIRA_HAS_TESSERACT
#include "platform/tesseract_text_recognizer.h"
#endif

namespace vd {

std::shared_ptr<TextRecognizer> TextRecognizer::current() {
    if (auto registered = Platform::get<TextRecognizer>())
        return registered;
    return builtIn();
}

std::shared_ptr<TextRecognizer> TextRecognizer::builtIn() {
#if VERDAMIRA_HAS_TESSERACT
    static const auto recognizer = std::make_shared<TesseractTextRecognizer>();
#else
    static const auto recognizer = std::make_shared<UnavailableTextRecognizer>();
#endif
    return recognizer;
}

} // namespace vd
