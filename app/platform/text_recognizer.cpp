#include "platform/text_recognizer.h"

#include "platform/platform.h"
#include "platform/unavailable_text_recognizer.h"

#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace vd {

namespace {

// The module sits beside the library that holds this code (data/ of the install or the build).
QString moduleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&TextRecognizer::tesseract), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

std::shared_ptr<TextRecognizer> TextRecognizer::current() {
    if (auto registered = Platform::get<TextRecognizer>())
        return registered;
    return builtIn();
}

std::shared_ptr<TextRecognizer> TextRecognizer::tesseract([[maybe_unused]] int timeLimitMs) {
#if VERDAMIRA_HAS_TESSERACT
    using Create = TextRecognizer* (*)(int);
    // Loaded once and never unloaded: the recognisers it makes run its code until they go.
    static const Create create = [] {
        static QLibrary module(moduleFolder() + QStringLiteral("/text_recognition"));
        return reinterpret_cast<Create>(module.resolve("vd_create_text_recognizer"));
    }();
    if (create)
        return std::shared_ptr<TextRecognizer>(create(timeLimitMs));
#endif
    return nullptr;
}

std::shared_ptr<TextRecognizer> TextRecognizer::builtIn() {
    static const std::shared_ptr<TextRecognizer> recognizer = [] {
        auto loaded = tesseract(kDefaultTimeLimitMs);
        return loaded ? loaded
                      : std::shared_ptr<TextRecognizer>(std::make_shared<UnavailableTextRecognizer>());
    }();
    return recognizer;
}

} // namespace vd
