#include "platform/tesseract_text_recognizer.h"

#include <QImage>
#include <QImageReader>
#include <QLibrary>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

namespace vd {

namespace {

constexpr const char* kLanguage = "eng";
// Photos rarely say their resolution; without one the engine guesses and says so on stderr.
constexpr int kAssumedDpi = 300;

// The engine, ended on every way out.
struct Engine {
    tesseract::TessBaseAPI api;
    ~Engine() { api.End(); }
    bool start() {
        // Language data from the engine's own folder (or TESSDATA_PREFIX).
        return api.Init(nullptr, kLanguage, tesseract::OEM_LSTM_ONLY) == 0;
    }
};

// Tesseract spreads a recognition over OpenMP threads that spin while they wait; on a busy
// machine that makes one photo take tens of seconds instead of one. Ask for one thread, and let
// the runtime give fewer than a loop's fixed count when the machine is loaded (both settings
// belong to the calling thread only). Resolved at run time: OpenMP comes with Tesseract.
void spareTheMachine() {
    using SetInt = void (*)(int);
    const auto resolve = [](const char* name) {
        return reinterpret_cast<SetInt>(QLibrary::resolve(QStringLiteral("gomp"), 1, name));
    };
    static const SetInt setDynamic = resolve("omp_set_dynamic");
    static const SetInt setThreads = resolve("omp_set_num_threads");
    if (setDynamic)
        setDynamic(1);
    if (setThreads)
        setThreads(1);
}

QString utf8Text(const char* text) {
    const std::unique_ptr<const char[]> owned(text);
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

} // namespace

TesseractTextRecognizer::TesseractTextRecognizer(int timeLimitMs)
    : m_timeLimitMs(timeLimitMs) {}

bool TesseractTextRecognizer::isAvailable() const {
    static const bool available = [] {
        Engine engine;
        return engine.start();
    }();
    return available;
}

std::vector<RecognizedBlock> TesseractTextRecognizer::recognize(const QString& imagePath) {
    QImageReader reader(imagePath);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage image = reader.read().convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull())
        throw TextRecognitionError("The image could not be read.");

    spareTheMachine();
    Engine engine;
    if (!engine.start())
        throw TextRecognitionError("Text recognition has no English language data.");
    engine.api.SetPageSegMode(tesseract::PSM_AUTO);
    engine.api.SetImage(image.constBits(), image.width(), image.height(), 1,
                        static_cast<int>(image.bytesPerLine()));
    engine.api.SetSourceResolution(kAssumedDpi);

    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(m_timeLimitMs);
    const int failed = engine.api.Recognize(&monitor);
    if (monitor.deadline_exceeded())
        throw TextRecognitionError("Text recognition took too long.");
    if (failed != 0)
        throw TextRecognitionError("Text recognition failed.");

    std::vector<RecognizedBlock> blocks;
    const std::unique_ptr<tesseract::ResultIterator> it(engine.api.GetIterator());
    if (!it)
        return blocks;
    constexpr auto kLine = tesseract::RIL_TEXTLINE;
    do {
        if (it->Empty(kLine))
            continue;
        if (blocks.empty() || it->IsAtBeginningOf(tesseract::RIL_BLOCK))
            blocks.emplace_back();
        const QString text = utf8Text(it->GetUTF8Text(kLine));
        int left = 0, top = 0, right = 0, bottom = 0;
        if (text.isEmpty() || !it->BoundingBox(kLine, &left, &top, &right, &bottom))
            continue;
        blocks.back().push_back({text, QRectF(QPointF(left, top), QPointF(right, bottom))});
    } while (it->Next(kLine));
    std::erase_if(blocks, [](const RecognizedBlock& block) { return block.empty(); });
    return blocks;
}

} // namespace vd

// The module's one entry point: the library that loads this module owns what it returns.
extern "C" Q_DECL_EXPORT vd::TextRecognizer* vd_create_text_recognizer(int timeLimitMs) {
    return new vd::TesseractTextRecognizer(timeLimitMs);
}
