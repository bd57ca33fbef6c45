#include "data/services/packets/packet_ocr_service.h"
#include "data/services/packets/public/packet_text_parser.h"
#include "platform/text_recognizer.h"
#include "support/packet_images.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class TextRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_recognizer = TextRecognizer::builtIn();
        if (!m_recognizer->isAvailable())
            GTEST_SKIP() << "no text recognition here: install libtesseract-dev and tesseract-ocr-eng";
    }
    QString writePacket(double scale = 1.0) {
        const QString path = m_dir.filePath(QStringLiteral("packet.png"));
        EXPECT_TRUE(test::packetFrontImage(scale).save(path));
        return path;
    }
    QTemporaryDir m_dir;
    std::shared_ptr<TextRecognizer> m_recognizer;
};

TEST_F(TextRecognizerTest, ReadsThePacketLinesWithTheirBoxes) {
    const auto blocks = m_recognizer->recognize(writePacket());
    std::vector<RecognizedLine> lines;
    for (const auto& block : blocks) {
        EXPECT_FALSE(block.empty());
        lines.insert(lines.end(), block.begin(), block.end());
    }
    QStringList texts;
    for (const auto& l : lines)
        texts << l.text;
    ASSERT_EQ(texts, (QStringList{QStringLiteral("Hilltop Seed Company"), QStringLiteral("Tomato"),
                                  QStringLiteral("Roma"), QStringLiteral("Days to maturity: 80 days")}));
    // Boxes in image pixels, top to bottom as drawn, the crop line the tallest.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_GT(lines[i].box.top(), lines[i - 1].box.top()) << i;
    EXPECT_NEAR(lines[1].box.left(), 60, 12);
    EXPECT_GT(lines[1].box.height(), lines[2].box.height());
    EXPECT_GT(lines[2].box.height(), lines[3].box.height());
    EXPECT_LT(lines[3].box.right(), 800);
}

TEST_F(TextRecognizerTest, ARecognisedPacketGivesCropVarietyAndDays) {
    auto future = PacketOcrService(m_recognizer).recognizeLines(writePacket());
    future.waitForFinished();
    const std::vector<MatchableCrop> catalog{
        {QStringLiteral("c1"), QStringLiteral("Pepper"), std::nullopt, true},
        {QStringLiteral("c2"), QStringLiteral("Tomato"), std::nullopt, true}};
    const PacketGuess guess = guessPacket(future.result(), catalog);
    EXPECT_EQ(guess.crop, QStringLiteral("Tomato"));
    EXPECT_EQ(guess.variety, QStringLiteral("Roma"));
    EXPECT_EQ(guess.daysToMaturity, 80);
}

TEST_F(TextRecognizerTest, FailsOnAFileThatIsNoImage) {
    const QString path = m_dir.filePath(QStringLiteral("packet.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_THROW(m_recognizer->recognize(path), TextRecognitionError);
    EXPECT_THROW(m_recognizer->recognize(m_dir.filePath(QStringLiteral("missing.png"))),
                 TextRecognitionError);
}

#if VERDAMIRA_HAS_TESSERACT
TEST_F(TextRecognizerTest, StopsAtItsTimeLimit) {
    const auto hurried = TextRecognizer::tesseract(1);
    ASSERT_TRUE(hurried);
    EXPECT_THROW(hurried->recognize(writePacket(2.5)), TextRecognitionError);
}
#endif

} // namespace
} // namespace vd
