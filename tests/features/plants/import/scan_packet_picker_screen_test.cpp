/*
 * Runs the packet scan screen from button press to picked result, with the image picker and the
 * text recogniser replaced by fakes in the platform registry. A test sets what the fakes will
 * answer, opens the screen, presses a scan button and pumps events until the screen is no longer
 * busy. It then reads the fields, the visible view, the snack text and what the fakes noted.
 * Recognition runs off the UI thread, so the fake recogniser guards its notes with a mutex and can
 * be held at a semaphore. The last test comes in through the import screen and goes on to the
 * review screen.
 */
#include "features/plants/import/scan_packet_picker_screen.h"

#include "features/plants/import/import_plants_screen.h"
#include "features/plants/import/import_review_screen.h"
#include "platform/asset_folder.h"
#include "platform/text_recognizer.h"
#include "shared/progress_ring.h"
#include "support/fake_image_picker.h"
#include "support/fake_plugins.h"
#include "support/modal_driver.h"
#include "support/plant_screen_fixture.h"
#include "support/test_images.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace vd {
namespace {

using namespace vd::test;

// Answers every recognition with `blocks` (or fails), and notes what it was given. With `hold`
// set it waits for one release of `gate` first, as a slow recognition would.
class FakeTextRecognizer : public TextRecognizer {
public:
    bool isAvailable() const override { return true; }
    std::vector<RecognizedBlock> recognize(const QString& path) override {
        {
            // The lock covers only the notes and is let go before the gate. ClosingMidScanIsSafe
            // takes the same mutex to see that a path has arrived, and releases the gate only
            // after that, so holding the lock while waiting would block both sides.
            QMutexLocker lock(&mutex);
            paths << path;
            // Size and format are read now because the folder with this file is gone once the scan
            // ends.
            sizes << QImageReader(path).size();
            formats << QImageReader(path).format();
        }
        if (hold)
            gate.acquire();
        // Checked after the gate and after the notes, so a failing recognition still leaves its
        // path in the list.
        if (fail)
            throw TextRecognitionError("unreadable");
        return blocks;
    }
    // Atomic because a test sets the flags on its own thread while recognize() reads them on
    // another.
    std::atomic_bool hold = false;
    std::atomic_bool fail = false;
    std::vector<RecognizedBlock> blocks;
    QSemaphore gate;
    QMutex mutex;
    QStringList paths;
    QList<QSize> sizes;
    QList<QByteArray> formats;
};

// Only the top and the height differ between lines; the left edge is 40 and the width 300
// throughout. A height of 60 against 20 makes a line stand out as large print.
RecognizedLine ocrLine(const char* text, double top, double height) {
    return {QString::fromUtf8(text), QRectF(40, top, 300, height)};
}

// The top line is the seed company, so a scan that took the first line as the crop would fail.
// "Tomato" is both the tallest line and the name of a crop that open() passes in.
const std::vector<RecognizedBlock> kTomatoPacket{
    {ocrLine("Hilltop Seed Company", 10, 20)},
    {ocrLine("Tomato", 50, 60), ocrLine("Roma", 120, 30)},
    {ocrLine("Days to maturity: 80 days", 170, 20)},
};

class ScanPacketPickerScreenTest : public PlantScreenTest {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so no test runs without
    // its photo.
    void SetUp() override {
        PlantScreenTest::SetUp();
        platform.registry.add<ImagePicker>(picker);
        platform.registry.add<TextRecognizer>(recognizer);
        ASSERT_TRUE(photos.isValid());
        photo = photos.filePath(QStringLiteral("packet.jpg"));
        // The photo is wider than the 2000 px limit on purpose: scaled by 2000/3000 it becomes
        // 2000 x 1000, which the first test expects.
        ASSERT_TRUE(writeFile(photo, twoToneJpeg(3000, 1500)));
        picker->next = photo;
        recognizer->blocks = kTomatoPacket;
    }
    void TearDown() override {
        // Lets go any recognition still waiting at the gate, such as when an ASSERT ended a test
        // early. Each waiting call takes one permit, so ten are more than the tests use. It has to
        // come before the base tears down.
        recognizer->gate.release(10);
        PlantScreenTest::TearDown();
    }
    // Opens the screen with two known crops and stores it in `screen`, which scanAndWait() and
    // view() rely on.
    ScanPacketPickerScreen* open() {
        screen = new ScanPacketPickerScreen(
            {{QStringLiteral("c1"), QStringLiteral("Tomato"), std::nullopt, true},
             {QStringLiteral("c2"), QStringLiteral("Pepper"), std::nullopt, true}});
        // The screen is also the context object, so the connection ends with it. The result is
        // copied into the fixture and can still be read after the screen has closed.
        QObject::connect(screen, &ScanPacketPickerScreen::picked, screen,
                         [this](const PacketPick& p) { pick = p; });
        navigator->push(screen);
        pump();
        return screen;
    }
    // The ASSERT leaves only this helper when the ten seconds run out; the calling test carries on
    // with its own checks.
    void scanAndWait(const char* button) {
        find<QPushButton>(button)->click();
        ASSERT_TRUE(pumpUntil([this] { return !screen->isBusy(); }, 10000));
    }
    // The tests meet index 0 before there is a result and index 2 once results are shown.
    int view() const { return screen->findChild<QStackedWidget*>()->currentIndex(); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }

    FakePlatform platform;
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    std::shared_ptr<FakeTextRecognizer> recognizer = std::make_shared<FakeTextRecognizer>();
    QTemporaryDir photos;
    QString photo;
    // Belongs to the navigator once pushed. After the page closes it may only be compared as an
    // address, not followed.
    ScanPacketPickerScreen* screen = nullptr;
    std::optional<PacketPick> pick;
};

TEST_F(ScanPacketPickerScreenTest, APacketPhotoFillsCropVarietyAndDays) {
    open();
    EXPECT_EQ(button("takePhotoButton"), nullptr) << "no camera on this computer";
    EXPECT_FALSE(button("useButton")->isVisible());
    scanAndWait("galleryButton");
    EXPECT_EQ(picker->asked, QStringList{QStringLiteral("gallery")});
    EXPECT_EQ(field("cropField")->text(), QStringLiteral("Tomato"));
    EXPECT_EQ(field("varietyField")->text(), QStringLiteral("Roma"));
    auto* chip = button("daysChip");
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->text(), QStringLiteral("80 days to maturity"));
    EXPECT_TRUE(chip->isChecked());
    // Unticking the days here is why the pick expected at the end names no days.
    chip->click();
    EXPECT_FALSE(chip->isChecked());
    // The recogniser got a JPEG of at most 2000 px in a folder removed afterwards.
    ASSERT_EQ(recognizer->paths.size(), 1);
    EXPECT_EQ(recognizer->sizes.front(), QSize(2000, 1000));
    EXPECT_EQ(recognizer->formats.front(), QByteArray("jpeg"));
    // The working copy goes together with its folder, while the user's own photo must stay.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(recognizer->paths.front()).absolutePath()));
    EXPECT_TRUE(QFileInfo::exists(photo));

    ASSERT_TRUE(button("useButton")->isVisible());
    ASSERT_TRUE(button("useButton")->isEnabled());
    // A variety of blanks only has to come back as no variety, not as a text of three spaces.
    field("varietyField")->setText(QStringLiteral("   "));
    button("useButton")->click();
    pump();
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(*pick, (PacketPick{QStringLiteral("Tomato"), std::nullopt}));
    EXPECT_NE(navigator->top(), screen);
}

TEST_F(ScanPacketPickerScreenTest, CancellingThePickerChangesNothing) {
    // Set before open(), because the camera button is missing when there is no camera.
    picker->camera = true;
    open();
    // An empty `next` is how the fake picker answers when the user cancels.
    picker->next.reset();
    button("takePhotoButton")->click();
    pump();
    EXPECT_EQ(picker->asked, QStringList{QStringLiteral("camera")});
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(view(), 0);
    EXPECT_FALSE(button("useButton")->isVisible());
    EXPECT_TRUE(recognizer->paths.isEmpty());
}

TEST_F(ScanPacketPickerScreenTest, WithoutACropUseWaitsForOneTypedOrPicked) {
    // Neither line names Tomato or Pepper, so the crop stays empty, yet both can be offered as
    // candidates.
    recognizer->blocks = {{ocrLine("Fancy Mix", 10, 60), ocrLine("Grows anywhere", 90, 20)}};
    open();
    scanAndWait("galleryButton");
    EXPECT_EQ(field("cropField")->text(), QString());
    EXPECT_TRUE(button("useButton")->isVisible());
    EXPECT_FALSE(button("useButton")->isEnabled());
    EXPECT_FALSE(button("daysChip")->isVisible());
    ASSERT_TRUE(button("pickCropButton")->isEnabled());
    // Has to exist before the click that opens the sheet. It presses the second candidate, "Grows
    // anywhere".
    ModalDriver driver([](QWidget* sheet) {
        const auto lines = sheet->findChildren<QPushButton*>(QStringLiteral("candidateLine"));
        ASSERT_EQ(lines.size(), 2);
        lines[1]->click();
    });
    button("pickCropButton")->click();
    pump();
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(field("cropField")->text(), QStringLiteral("Grows anywhere"));
    EXPECT_TRUE(button("useButton")->isEnabled());
    // Blanks count as no crop, so the button goes off again.
    field("cropField")->setText(QStringLiteral("  "));
    EXPECT_FALSE(button("useButton")->isEnabled());
    typeInto(field("cropField"), QStringLiteral("Kale"));
    EXPECT_TRUE(button("useButton")->isEnabled());
}

TEST_F(ScanPacketPickerScreenTest, NoCandidateLinesLeaveNothingToPick) {
    // A line with digits alone and a line of one letter are both turned down as candidates, which
    // leaves the two pick buttons off.
    recognizer->blocks = {{ocrLine("12", 10, 60), ocrLine("x", 90, 20)}};
    open();
    scanAndWait("galleryButton");
    EXPECT_FALSE(button("pickCropButton")->isEnabled());
    EXPECT_FALSE(button("pickVarietyButton")->isEnabled());
}

TEST_F(ScanPacketPickerScreenTest, AFailedRescanKeepsTheResults) {
    open();
    scanAndWait("galleryButton");
    // Stands for a correction made by hand, which a failed rescan must not overwrite with "Roma"
    // or clear.
    field("varietyField")->setText(QStringLiteral("San Marzano"));
    recognizer->fail = true;
    scanAndWait("rescanButton");
    // The rescan asked the source of the last scan: this computer has no camera.
    EXPECT_EQ(picker->asked, (QStringList{QStringLiteral("gallery"), QStringLiteral("gallery")}));
    EXPECT_EQ(snack(), QStringLiteral("Could not read that image."));
    EXPECT_EQ(view(), 2);
    EXPECT_EQ(field("cropField")->text(), QStringLiteral("Tomato"));
    EXPECT_EQ(field("varietyField")->text(), QStringLiteral("San Marzano"));
    EXPECT_TRUE(button("useButton")->isEnabled());
}

TEST_F(ScanPacketPickerScreenTest, AnUnreadableFileSaysSo) {
    // Overwrites the photo from SetUp under the same path. Decoding fails before recognition
    // starts, so the recogniser sees no path, though the message is the same as for a failed
    // recognition.
    ASSERT_TRUE(writeFile(photo, QByteArray("not a picture")));
    open();
    scanAndWait("galleryButton");
    EXPECT_EQ(snack(), QStringLiteral("Could not read that image."));
    EXPECT_EQ(view(), 0);
    EXPECT_TRUE(recognizer->paths.isEmpty());
}

TEST_F(ScanPacketPickerScreenTest, ClosingMidScanIsSafe) {
    recognizer->hold = true;
    open();
    button("galleryButton")->click();
    // A noted path proves that the recognition has started and is now held at the gate.
    ASSERT_TRUE(pumpUntil([this] {
        QMutexLocker lock(&recognizer->mutex);
        return !recognizer->paths.isEmpty();
    }));
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(screen->findChild<ProgressRing*>()->isVisible());
    const QString folder = QFileInfo(recognizer->paths.front()).absolutePath();
    QPointer<ScanPacketPickerScreen> alive(screen);
    navigator->pop();
    // Carries out the pending deletion at once, so the screen is really destroyed while the
    // recognition still waits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive);
    recognizer->gate.release();
    // The folder has to go even though the screen that started the scan no longer exists.
    ASSERT_TRUE(pumpUntil([&] { return !QFileInfo::exists(folder); }, 10000));
    EXPECT_EQ(snack(), QString());
    EXPECT_FALSE(pick.has_value());
}

TEST_F(ScanPacketPickerScreenTest, TheImportScreenReviewsThePickedPacket) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    auto* import = new ImportPlantsScreen(container.get());
    navigator->push(import);
    pump();
    button("scanSource")->click();
    pump();
    // This test doesn't use open(), so `screen` is set by hand for scanAndWait().
    screen = qobject_cast<ScanPacketPickerScreen*>(navigator->top());
    ASSERT_NE(screen, nullptr);
    scanAndWait("galleryButton");
    EXPECT_EQ(field("cropField")->text(), QStringLiteral("Tomato"));
    button("useButton")->click();
    ASSERT_TRUE(pumpUntil([this] { return qobject_cast<ImportReviewScreen*>(navigator->top()) != nullptr; }));
}

} // namespace
} // namespace vd
