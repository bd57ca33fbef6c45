/*
 * Checks that text recognition of a seed packet photo is flattened from blocks into plain lines,
 * and that its failures reach the caller. A recognizer is handed to the service, which returns a
 * future; the tests wait on it and compare the lines or the error.
 */
#include "data/services/packets/packet_ocr_service.h"

#include "platform/text_recognizer.h"
#include "platform/unavailable_text_recognizer.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Answers with preset blocks and remembers the path it was given, so a test can check both
// directions.
class CannedRecognizer : public TextRecognizer {
public:
    bool isAvailable() const override { return true; }
    std::vector<RecognizedBlock> recognize(const QString& path) override {
        asked = path;
        return blocks;
    }
    std::vector<RecognizedBlock> blocks;
    QString asked;
};

TEST(PacketOcrService, GivesEveryLineInBlockOrderWithItsMeasures) {
    auto recognizer = std::make_shared<CannedRecognizer>();
    recognizer->blocks = {
        {{QStringLiteral("Tomato"), QRectF(QPointF(40, 100), QPointF(340, 190))},
         {QStringLiteral("Roma"), QRectF(QPointF(40, 200), QPointF(200, 240))}},
        {{QStringLiteral("80 days"), QRectF(QPointF(500, 20), QPointF(600, 44))}},
    };
    // The service is a temporary that is gone after this statement, so the future must not depend
    // on it. The test keeps its own share of the recognizer to read the path later.
    auto future = PacketOcrService(recognizer).recognizeLines(QStringLiteral("/tmp/packet.jpg"));
    future.waitForFinished();
    EXPECT_EQ(recognizer->asked, QStringLiteral("/tmp/packet.jpg"));
    // Each line keeps top, height and width: Tomato spans y 100 to 190 and x 40 to 340, giving
    // 100, 90 and 300. Lines stay in block order, so "80 days" comes last although it is highest
    // on the page.
    EXPECT_EQ(future.result(), (std::vector<OcrLine>{{QStringLiteral("Tomato"), 100, 90, 300},
                                                     {QStringLiteral("Roma"), 200, 40, 160},
                                                     {QStringLiteral("80 days"), 20, 24, 100}}));
}

TEST(PacketOcrService, PassesARecognitionFailureOnUnchanged) {
    auto future = PacketOcrService(std::make_shared<UnavailableTextRecognizer>())
                      .recognizeLines(QStringLiteral("/tmp/packet.jpg"));
    try {
        // Waiting rethrows the exception from the task with its own type, so reaching the next
        // line means that the failure was lost.
        future.waitForFinished();
        FAIL() << "no failure";
    } catch (const TextRecognitionError& error) {
        EXPECT_STREQ(error.what(), "This build has no text recognition.");
    }
    EXPECT_FALSE(UnavailableTextRecognizer().isAvailable());
}

} // namespace
} // namespace vd
