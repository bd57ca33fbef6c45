// Pictures of the plant-list import screens for a person to look at: set VD_SCREENSHOTS to a
// folder and run this suite; without it the tests are skipped.
#include "features/plants/import/add_calendar_screen.h"
#include "features/plants/import/import_column_mapping_screen.h"
#include "features/plants/import/import_plants_screen.h"
#include "features/plants/import/import_review_screen.h"
#include "features/plants/import/paste_input_screen.h"
#include "features/plants/import/planting_date_picker.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/modal_sequence.h"
#include "support/plant_screenshot_test.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

namespace vd {
namespace {

using namespace vd::test;

// Walks the import pages in one language per test and saves a picture of each page and dialog.
class ImportScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be checked
        // here before the database is used.
        if (IsSkipped())
            return;
        // These crops are in the garden before the import, so the review has existing ones to
        // match. Yacon is also the crop the calendar page is opened for.
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("Tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum")});
        addPlantCrop(db(), {.id = QStringLiteral("let"), .name = QStringLiteral("Lettuce")});
        addPlantCrop(db(), {.id = QStringLiteral("yac"), .name = QStringLiteral("Yacon")});
    }
    void shoot(QWidget* page, const QString& name) { looks.shoot(page, name); }
    // The sequence must be ready before the click, which opens the dialog. Pending events are
    // handled first so the dialog is laid out when grabbed, and it is then rejected so the review
    // stays unchanged for the next picture.
    void shootModal(QAbstractButton* opener, const QString& name) {
        ModalSequence modals({[&](QWidget* modal) {
            QApplication::processEvents();
            modal->grab().save(looks.file(name));
            ModalSequence::reject()(modal);
        }});
        opener->click();
    }
    // The prefix goes into each file name, so the Arabic run does not overwrite the English
    // pictures. A failed ASSERT ends this function and leaves out the remaining pictures.
    void all(const QString& prefix) {
        auto* import = new ImportPlantsScreen(container.get());
        // The import page is made the root so that popToRoot() comes back to it between the later
        // pages.
        navigator->setRootPage(import);
        shoot(import, prefix + QStringLiteral("import"));
        import->startPaste();
        auto* paste = qobject_cast<PasteInputScreen*>(navigator->top());
        shoot(paste, prefix + QStringLiteral("paste"));
        // The rows vary on purpose: a full date, a misspelt name with a month, a Latin name with
        // no date, and a year alone. The undated Oca row gives the date button something to set.
        paste->field()->setPlainText(QStringLiteral("Plant\tVariety\tPlanted\tBed\n"
                                                    "Organic Roma Tomato Seeds\t\t2024-05-03\tRaised bed 2\n"
                                                    "Lettuse\tButtercrunch\tMay 2024\t\n"
                                                    "Oca (Oxalis tuberosa)\t\t\t\n"
                                                    "Courgette\tBlack Beauty\t2023\tGreenhouse"));
        paste->findChild<QAbstractButton*>(QStringLiteral("continueButton"))->click();
        // The review opens through the event loop, so the page is not there yet when click()
        // returns.
        pumpUntil([this] { return qobject_cast<ImportReviewScreen*>(navigator->top()) != nullptr; });
        auto* review = qobject_cast<ImportReviewScreen*>(navigator->top());
        ASSERT_NE(review, nullptr);
        shoot(review, prefix + QStringLiteral("review"));
        shootModal(review->findChild<QAbstractButton*>(QStringLiteral("setDateForAllButton")),
                   prefix + QStringLiteral("date-dialog"));
        shootModal(review->findChild<QAbstractButton*>(QStringLiteral("cropHeading")),
                   prefix + QStringLiteral("crop-picker"));
        navigator->popToRoot();
        auto* mapping =
            new ImportColumnMappingScreen({{QStringLiteral("Common name"), QStringLiteral("Cultivar"),
                                            QStringLiteral("Sown"), QStringLiteral("Notes")},
                                           {QStringLiteral("Tomato"), QStringLiteral("Roma"),
                                            QStringLiteral("2024-04-01"), QStringLiteral("")},
                                           {QStringLiteral("Kale"), QStringLiteral("Lacinato"),
                                            QStringLiteral("2024"), QStringLiteral("north bed")}});
        navigator->push(mapping);
        shoot(mapping, prefix + QStringLiteral("mapping"));
        navigator->popToRoot();
        auto* calendar =
            new AddCalendarScreen(QStringLiteral("yac"), QStringLiteral("Yacon"), container.get());
        navigator->push(calendar);
        shoot(calendar, prefix + QStringLiteral("calendar-donors"));
        // front() on an empty list is undefined, so with no donors the preview picture is left
        // out.
        if (!calendar->donors().empty()) {
            calendar->choose(calendar->donors().front());
            shoot(calendar, prefix + QStringLiteral("calendar-preview"));
        }
    }
    // A fixed day keeps dates in the pictures the same from run to run. As a member it is set
    // before SetUp() runs and before any page is built.
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    // Uses the assets from the source folder, not a small test catalogue, so the pages show real
    // content.
    ScopedAssetRoot assets{AssetFolder::sourceFolder()};
};

TEST_F(ImportScreenshots, English) {
    all(QString());
}

TEST_F(ImportScreenshots, Arabic) {
    // The language is switched before all() builds the pages, so their texts are created in Arabic
    // from the start.
    looks.inArabic();
    all(QStringLiteral("ar-"));
}

} // namespace
} // namespace vd
