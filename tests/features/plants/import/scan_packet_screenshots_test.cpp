// Pictures of the packet scan for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/plants/import/import_plants_screen.h"
#include "features/plants/import/scan_packet_picker_screen.h"
#include "platform/asset_folder.h"
#include "platform/text_recognizer.h"
#include "support/fake_image_picker.h"
#include "support/fake_plugins.h"
#include "support/modal_sequence.h"
#include "support/plant_screenshot_test.h"
#include "support/test_images.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace vd {
namespace {

using namespace vd::test;

// Gives the same packet text whatever the photo shows, so the pictures depend only on the screens.
// The sowing line is there as one more line of text beside the crop, variety and days.
class PacketFrontRecognizer : public TextRecognizer {
public:
    bool isAvailable() const override { return true; }
    std::vector<RecognizedBlock> recognize(const QString&) override {
        return {{{QStringLiteral("Hilltop Seed Company"), QRectF(40, 10, 300, 20)}},
                {{QStringLiteral("Tomato"), QRectF(40, 50, 300, 60)},
                 {QStringLiteral("Roma"), QRectF(40, 120, 200, 30)}},
                {{QStringLiteral("Days to maturity: 80 days"), QRectF(40, 170, 300, 20)},
                 {QStringLiteral("Sow 1/4 inch deep"), QRectF(40, 200, 300, 20)}}};
    }
};

class ScanPacketScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it writes a photo.
        if (IsSkipped())
            return;
        platform.registry.add<ImagePicker>(picker);
        platform.registry.add<TextRecognizer>(std::make_shared<PacketFrontRecognizer>());
        // Set before the next line, which takes the path out of `next` to write the file there.
        picker->next = photos.filePath(QStringLiteral("packet.jpg"));
        writeFile(*picker->next, twoToneJpeg(800, 600));
    }
    void shoot(QWidget* page, const QString& name) { looks.shoot(page, name); }
    // Walks through the import page, the empty scan page, the results and the pick sheet, with a
    // picture of each. The prefix keeps the languages apart: "ar-" gives "ar-scan-entry", an empty
    // one gives "scan-entry".
    void all(const QString& prefix) {
        auto* import = new ImportPlantsScreen(container.get());
        navigator->setRootPage(import);
        shoot(import, prefix + QStringLiteral("scan-entry"));
        // The scan opens once the crops it matches against are read.
        import->startScan();
        ASSERT_TRUE(
            pumpUntil([&] { return qobject_cast<ScanPacketPickerScreen*>(navigator->top()) != nullptr; }));
        auto* scan = qobject_cast<ScanPacketPickerScreen*>(navigator->top());
        shoot(scan, prefix + QStringLiteral("scan-prompt"));
        scan->scan(ImagePicker::Source::gallery);
        ASSERT_TRUE(pumpUntil([scan] { return !scan->isBusy(); }, 10000));
        shoot(scan, prefix + QStringLiteral("scan-results"));
        // Made before the click below, so that it is ready when the sheet opens. It lets pending
        // layout and paint events run, takes the picture and then rejects the sheet to close it.
        ModalSequence modals({[&](QWidget* modal) {
            QApplication::processEvents();
            modal->grab().save(looks.file(prefix + QStringLiteral("scan-pick")));
            ModalSequence::reject()(modal);
        }});
        scan->findChild<QAbstractButton*>(QStringLiteral("pickVarietyButton"))->click();
    }
    FakePlatform platform;
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    QTemporaryDir photos;
    ScopedAssetRoot assets{AssetFolder::sourceFolder()};
};

TEST_F(ScanPacketScreenshots, English) {
    all(QString());
}

TEST_F(ScanPacketScreenshots, Arabic) {
    // Comes before all(), which builds the pages, so they are created in Arabic.
    looks.inArabic();
    all(QStringLiteral("ar-"));
}

} // namespace
} // namespace vd
