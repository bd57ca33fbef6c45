/*
 * Takes plant lists through the import from paste or file to the database and back out by undo,
 * against a real database file and a two-crop catalogue. The tests press widgets found by object
 * name, pump the event loop, then read the top screen, the snack text and table counts.
 * pasteAndReview() is the shared path to the review screen, while other tests call startFile() or
 * runImport() directly to enter further along. Dialogs block the click that opens them, so a
 * ModalDriver is set up beforehand to answer. The last tests cover the date picker alone and an
 * import while the database file is locked.
 */
#include "features/plants/import/import_plants_screen.h"

#include "data/helpers/property_time_zone.h"
#include "features/plants/import/import_column_mapping_screen.h"
#include "features/plants/import/import_file_chooser.h"
#include "features/plants/import/import_review_screen.h"
#include "features/plants/import/paste_input_screen.h"
#include "features/plants/import/planting_date_picker.h"
#include "features/plants/plant_list_screen.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/held_lock.h"
#include "support/modal_driver.h"
#include "support/plant_screen_fixture.h"
#include "support/test_workbook.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;
using namespace vd::test;

// The import screens on a real database file, with a small catalogue file of the test's own.
class ImportPlantsFlowTest : public PlantScreenTest {
protected:
    // The asset root points at the temporary folder before anything is in it, and the catalogue is
    // written in the body. That is early enough because no screen exists until a test body runs.
    // Lettuce has no latin_name, so the loader also meets an entry without one.
    ImportPlantsFlowTest()
        : m_scope(m_assets.path()) {
        QDir(m_assets.path()).mkpath(QStringLiteral("seed"));
        QFile f(QDir(m_assets.path()).filePath(QStringLiteral("seed/crops.json")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(
            Json{{"crops", Json::array({Json{{"name", "Tomato"}, {"latin_name", "Solanum lycopersicum"}},
                                        Json{{"name", "Lettuce"}}})}}
                .dump()));
    }
    void TearDown() override {
        // The chooser hook is static and outlives the fixture, so without this reset the next test
        // would be handed this test's path.
        ImportFileChooser::setForTesting({});
        PlantScreenTest::TearDown();
    }
    ImportPlantsScreen* openImport() {
        auto* screen = new ImportPlantsScreen(container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    // The cast gives nullptr when another kind of screen is on top, so this also serves as the
    // check for which screen is showing.
    template <class T> T* top() { return qobject_cast<T*>(navigator->top()); }
    // A table name cannot be a bound SQL parameter, so it goes into the text; callers pass
    // literals. COUNT(*) yields a row even for an empty table, so the result is dereferenced
    // unchecked.
    qint64 count(const char* table) {
        return db()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
            ->integer(QStringLiteral("n"));
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    // Returns nullptr when the paste or review screen does not appear, so callers assert on the
    // result. EXPECT with an early return is used here because a gtest ASSERT needs a function
    // returning void.
    ImportReviewScreen* pasteAndReview(const QString& text) {
        ImportPlantsScreen* screen = openImport();
        screen->startPaste();
        auto* paste = top<PasteInputScreen>();
        EXPECT_NE(paste, nullptr);
        if (!paste)
            return nullptr;
        paste->field()->setPlainText(text);
        button("continueButton")->click();
        // The review arrives through the event loop, not within the click. A timeout needs no
        // check of its own, as the cast below then returns nullptr.
        pumpUntil([this] { return top<ImportReviewScreen>() != nullptr; });
        return top<ImportReviewScreen>();
    }
    // The QFile closes and flushes as it goes out of scope, so the returned path can be read at
    // once. An existing file of that name is overwritten.
    QString writeFile(const char* name, const QByteArray& bytes) {
        const QString path = m_files.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_files;

private:
    // Must stay declared before m_scope: members are built in this order and destroyed in reverse,
    // so the folder exists when the scope takes its path and is deleted after the scope has ended.
    QTemporaryDir m_assets;
    ScopedAssetRoot m_scope;
};

TEST_F(ImportPlantsFlowTest, APastedListIsReviewedDatedImportedAndUndone) {
    // One name for each tier: Tomato is in the catalogue, Lettuse is one letter off Lettuce, and
    // Zzyzx melon resembles neither entry. They are typed as matched, unmatched, guessed, so the
    // order checked below has to come from sorting.
    ImportReviewScreen* review = pasteAndReview(QStringLiteral("Tomato\nZzyzx melon\nLettuse\n"));
    ASSERT_NE(review, nullptr);
    // The rows that most need a look come first.
    const auto& rows = review->model().rows();
    // Stops the test here on a wrong size, since the next lines index the rows directly.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].match.tier, MatchTier::unmatched);
    EXPECT_EQ(rows[1].match.tier, MatchTier::guessed);
    EXPECT_EQ(rows[2].match.tier, MatchTier::matched);
    EXPECT_EQ(button("importButton")->text(), QStringLiteral("3 plants need a date"));
    EXPECT_FALSE(button("importButton")->isEnabled());
    EXPECT_EQ(labelText("bannerText"),
              QStringLiteral("3 plants need a planting date — it's how we track your garden."));

    // Has to exist before the click that opens the dialog. An ASSERT inside the lambda leaves just
    // the lambda, so fired() is checked separately afterwards.
    ModalDriver useThisYear([](QWidget* modal) {
        // "Set a date" opens on the year.
        auto* picker = qobject_cast<PlantingDatePicker*>(modal);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->precision(), DatePrecision::year);
        modal->findChild<QPushButton*>(QStringLiteral("useThisYearButton"))->click();
    });
    button("setDateForAllButton")->click();
    ASSERT_TRUE(useThisYear.fired());
    EXPECT_EQ(button("importButton")->text(), QStringLiteral("Import 3 plants"));
    EXPECT_FALSE(find<QWidget>("missingDateBanner")->isVisibleTo(review));
    for (const auto& r : review->model().rows()) {
        // Year precision is stored as 1 January of that year. The year is taken from the
        // property's clock, which near New Year can differ from the machine's local date.
        EXPECT_EQ(r.plantedDate, QDate(propertyNow().date().year(), 1, 1));
        EXPECT_EQ(r.plantedPrecision, DatePrecision::year);
    }

    button("importButton")->click();
    ASSERT_TRUE(pumpUntil([this] { return top<ImportPlantsScreen>() != nullptr; }));
    EXPECT_EQ(snack(), QStringLiteral("Added 3 plants to your garden"));
    EXPECT_EQ(count("plantings"), 3);
    // The crops table gets a row for each plant, catalogue matches included: the catalogue is a
    // file, and its entries become crops in the database on import.
    EXPECT_EQ(count("crops"), 3);

    auto* undo = messenger->current()->findChild<QPushButton*>();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    undo->click();
    ASSERT_TRUE(pumpUntil([this] { return snack() == QStringLiteral("Import undone."); }));
    // Undo has to take away the crops the import created as well as the plantings, leaving no
    // orphaned rows behind.
    for (const char* table : {"plantings", "varieties", "crops", "care_templates"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST_F(ImportPlantsFlowTest, ThePlantListOpensTheImport) {
    navigator->push(new PlantListScreen(container.get()));
    pump();
    button("importPlantsButton")->click();
    pump();
    EXPECT_NE(top<ImportPlantsScreen>(), nullptr);
}

TEST_F(ImportPlantsFlowTest, ABlankPasteDoesNothingAndAHeaderAloneHasNothingToImport) {
    ImportPlantsScreen* screen = openImport();
    screen->startPaste();
    // Whitespace and line breaks alone count as blank: Continue goes back to the same import
    // screen and shows no message.
    top<PasteInputScreen>()->field()->setPlainText(QStringLiteral("  \n\n "));
    button("continueButton")->click();
    pump();
    EXPECT_EQ(top<ImportPlantsScreen>(), screen);
    EXPECT_EQ(snack(), QString());
    // An empty row list is passed straight in. The message is set within the call, so no pump is
    // needed before reading it.
    screen->runImport({});
    EXPECT_EQ(snack(), QStringLiteral("Nothing to import."));
}

TEST_F(ImportPlantsFlowTest, AFailedCommitSaysSoAndGivesTheButtonBack) {
    // The header is recognised and the row carries a full date, so the paste goes straight to
    // review and Import can be pressed without the date step.
    ImportReviewScreen* review = pasteAndReview(QStringLiteral("Plant\tDate\nTomato\t2024-05-03"));
    ASSERT_NE(review, nullptr);
    // The chosen crop goes away between the review and the import.
    review->model().edit(0, [](ReviewRow& r) {
        // No crop has the id "gone", so the row still looks ready to the review and fails when it
        // is committed.
        r.resolved = ResolvedImportRow::existingCrop(QStringLiteral("gone"), QStringLiteral("Gone"),
                                                     std::nullopt, std::nullopt);
    });
    button("importButton")->click();
    pump();
    // The same screen object must still be on top with its row, the busy state ended and the
    // button enabled, so the user can retry without pasting again.
    EXPECT_EQ(top<ImportReviewScreen>(), review);
    EXPECT_EQ(snack(), QStringLiteral("Could not import your plants. Nothing was saved; try again."));
    EXPECT_TRUE(button("importButton")->isEnabled());
    EXPECT_FALSE(review->isBusy());
    EXPECT_EQ(review->model().rowCount(), 1);
    EXPECT_EQ(count("plantings"), 0);
}

TEST_F(ImportPlantsFlowTest, AMissingCatalogueSaysSoAndImportsNothing) {
    // The assets/ prefix stands for the asset root, so this is the seed/crops.json written by the
    // constructor.
    QFile::remove(AssetFolder::filePath(QStringLiteral("assets/seed/crops.json")));
    ImportPlantsScreen* screen = openImport();
    // Handing over a parsed row skips the paste and parsing, leaving the catalogue as the thing
    // that fails.
    screen->runImport({ParsedImportRow{.name = QStringLiteral("Tomato")}});
    pump();
    EXPECT_EQ(top<ImportPlantsScreen>(), screen);
    EXPECT_EQ(snack(), QStringLiteral("Could not load the crop catalogue. Nothing was imported."));
}

TEST_F(ImportPlantsFlowTest, RemovingEveryRowLeavesNothingToImport) {
    ImportReviewScreen* review = pasteAndReview(QStringLiteral("Tomato\nKale"));
    ASSERT_NE(review, nullptr);
    // Each pass removes one card and then leaves the list, because the click changes the children
    // being walked. A removed card is hidden at once but deleted later, so without the visibility
    // test the second pass could press the first card's button again.
    for (int i = 0; i < 2; ++i)
        for (auto* remove : review->findChildren<QAbstractButton*>(QStringLiteral("removeRowButton")))
            if (remove->isVisibleTo(review)) {
                remove->click();
                break;
            }
    EXPECT_EQ(review->model().rowCount(), 0);
    // With no rows there is no missing date either, so the banner hides, yet the button must stay
    // disabled at a count of 0.
    EXPECT_EQ(button("importButton")->text(), QStringLiteral("Import 0 plants"));
    EXPECT_FALSE(button("importButton")->isEnabled());
    EXPECT_FALSE(find<QWidget>("missingDateBanner")->isVisibleTo(review));
}

TEST_F(ImportPlantsFlowTest, AWorkbookWithTwoSheetsAsksWhichFirst) {
    // The upper-case extension must still be read as a workbook. The wanted sheet is second, so
    // taking the first one by default would fail the test.
    const QString path = writeFile(
        "Plants.XLSX",
        workbook({{QStringLiteral("Notes"), "<row><c t=\"inlineStr\"><is><t>read me</t></is></c></row>"},
                  {QStringLiteral("Beds"), "<row><c t=\"inlineStr\"><is><t>Plant</t></is></c></row>"
                                           "<row><c t=\"inlineStr\"><is><t>Kale</t></is></c></row>"
                                           "<row><c t=\"inlineStr\"><is><t>Pea</t></is></c></row>"}}));
    // The path is captured by value because the hook stays set until TearDown, after this local is
    // gone.
    ImportFileChooser::setForTesting([path](QWidget*) { return std::optional<QString>(path); });
    ImportPlantsScreen* screen = openImport();
    ModalDriver chooseBeds([](QWidget* modal) {
        const auto tiles = modal->findChildren<QPushButton*>(QStringLiteral("sheetChoice"));
        ASSERT_EQ(tiles.size(), 2);
        // Tiles follow the sheet order, so index 1 is Beds.
        tiles[1]->click();
    });
    screen->startFile();
    ASSERT_TRUE(chooseBeds.fired());
    auto* mapping = top<ImportColumnMappingScreen>();
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->hasHeader());
    // Beds has three rows; Plant is taken as the header, which leaves Kale and Pea.
    EXPECT_EQ(labelText("rowCount"), QStringLiteral("2 plants ready to review"));

    // Dismissing the sheet choice ends the flow without a message.
    navigator->pop();
    // The hook still returns the same workbook, so the sheet question comes up again and is
    // cancelled this time.
    ModalDriver dismiss([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    screen->startFile();
    ASSERT_TRUE(dismiss.fired());
    EXPECT_EQ(top<ImportPlantsScreen>(), screen);
    EXPECT_EQ(snack(), QString());
}

TEST_F(ImportPlantsFlowTest, FilesThatCannotBeReadSayWhy) {
    ImportPlantsScreen* screen = openImport();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.csv", QByteArray(",,\n\n"), "That file looks empty."},
        {"broken.xlsx", QByteArray("not a zip"), "Could not parse that file. Try saving it as CSV."},
        {"binary.csv", QByteArray("Tomato\0\0", 8),
         "That file is not plain text. Save it as CSV (UTF-8) and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(c.name, c.bytes);
        ImportFileChooser::setForTesting([path](QWidget*) { return std::optional<QString>(path); });
        screen->startFile();
        pump();
        EXPECT_EQ(top<ImportPlantsScreen>(), screen);
        // The three messages differ, so one left over from the previous case cannot pass for this
        // one.
        EXPECT_EQ(snack(), QString::fromUtf8(c.message));
    }
}

TEST_F(ImportPlantsFlowTest, TheMappingRelabelsAndCountsAsTheUserChooses) {
    // The rows have 3, 2 and 5 cells. The widest sets the column count, so the name box offers 5
    // choices and the location box 6 with its "none" entry.
    navigator->push(new ImportColumnMappingScreen(
        {{QStringLiteral("Plant"), QStringLiteral(" Bed "), QStringLiteral(" ")},
         {QStringLiteral("Tomato"), QStringLiteral("A")},
         {QStringLiteral("Kale"), QStringLiteral("B"), QStringLiteral("x"), QString(),
          QStringLiteral("2024")}}));
    pump();
    auto* name = find<QComboBox>("nameColumn");
    auto* location = find<QComboBox>("locationColumn");
    ASSERT_EQ(name->count(), 5); // no "— None —" for the name
    EXPECT_EQ(location->count(), 6);
    EXPECT_EQ(location->itemText(0), QStringLiteral("— None —"));
    // Header text is trimmed, and a blank header falls back to its position: " Bed " becomes Bed
    // and the third becomes Column 3.
    EXPECT_EQ(name->itemText(1), QStringLiteral("Bed"));
    EXPECT_EQ(name->itemText(2), QStringLiteral("Column 3"));
    EXPECT_EQ(labelText("rowCount"), QStringLiteral("2 plants ready to review"));
    // With the header switched off, the first row counts as a plant, so 2 becomes 3, and the
    // labels become column numbers.
    find<QAbstractButton>("headerSwitch")->click();
    EXPECT_EQ(name->itemText(0), QStringLiteral("Column 1"));
    EXPECT_EQ(labelText("rowCount"), QStringLiteral("3 plants ready to review"));
    name->setCurrentIndex(4);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand. Column 5 has text just in the Kale row, hence 1 plant; column 4 has none,
    // so Continue is disabled.
    Q_EMIT name->activated(4);
    EXPECT_EQ(labelText("rowCount"), QStringLiteral("1 plant ready to review"));
    name->setCurrentIndex(3);
    Q_EMIT name->activated(3);
    EXPECT_EQ(labelText("rowCount"), QStringLiteral("No rows detected"));
    EXPECT_FALSE(find<QPushButton>("continueButton")->isEnabled());
}

TEST(PlantingDatePickerTest, OpensOnTheRowsDateAndSetsWhatThePrecisionKeeps) {
    // Fixes today in 2026, as the year list starts at next year, 2027.
    ScopedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    PlantingDatePicker outOfRange(QDate(1950, 6, 1), DatePrecision::month, nullptr);
    const auto years = outOfRange.yearChoices();
    EXPECT_EQ(years.front(), 2027);
    // Index 61 is 2027 - 61 = 1966, the end of the usual 62 years. 1950 lies outside them and is
    // added at the end so that the row's own date can be shown.
    EXPECT_EQ(years[61], 1966);
    EXPECT_EQ(years.back(), 1950);
    EXPECT_EQ(outOfRange.findChild<QComboBox*>(QStringLiteral("yearChoice"))->currentText(),
              QStringLiteral("1950"));
    // The month index counts from 0, so June is 5.
    EXPECT_EQ(outOfRange.findChild<QComboBox*>(QStringLiteral("monthChoice"))->currentIndex(), 5);

    PlantingDatePicker march(QDate(2025, 3, 5), DatePrecision::day, nullptr);
    EXPECT_EQ(march.yearChoices().size(), 62);
    march.findChild<QAbstractButton*>(QStringLiteral("precisionMonth"))->click();
    march.findChild<QPushButton*>(QStringLiteral("setButton"))->click();
    // Parts finer than the precision are reset to 1: 5 March becomes 1 March for a month, and 1
    // January for a year.
    EXPECT_EQ(march.chosen(), (PlantedDate{QDate(2025, 3, 1), DatePrecision::month}));

    PlantingDatePicker year(QDate(2025, 3, 5), DatePrecision::day, nullptr);
    year.findChild<QAbstractButton*>(QStringLiteral("precisionYear"))->click();
    year.findChild<QPushButton*>(QStringLiteral("setButton"))->click();
    EXPECT_EQ(year.chosen(), (PlantedDate{QDate(2025, 1, 1), DatePrecision::year}));
}

// Bases are constructed left to right, so ShortBusyWait is in place before the import fixture is
// built and goes away after it.
class ImportOnAHeldFileTest : public ShortBusyWait, public ImportPlantsFlowTest {};

// Another program holding the file is named, not left at "try again"; nothing is written and the
// rows stay for the next try.
TEST_F(ImportOnAHeldFileTest, ALockedFileIsNamedAndTheRowsStay) {
    ImportReviewScreen* review = pasteAndReview(QStringLiteral("Plant\tDate\nTomato\t2024-05-03"));
    ASSERT_NE(review, nullptr);
    const auto before =
        db().select(QStringLiteral("SELECT COUNT(*) AS n FROM plantings"))[0].integer(QStringLiteral("n"));
    {
        // Taken after the review has loaded, so that the import alone meets the lock. It is held
        // until the message shows; released sooner, the waiting write could go through.
        HeldFileLock lock(temp.path(), HeldFileLock::Hold::writes);
        button("importButton")->click();
        ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 15000));
    }
    EXPECT_EQ(snack(),
              QStringLiteral("Could not import your plants: another program is using the garden file. "
                             "Nothing was saved; try again once that is mended."));
    EXPECT_EQ(top<ImportReviewScreen>(), review);
    EXPECT_EQ(review->model().rowCount(), 1);
    EXPECT_TRUE(button("importButton")->isEnabled());
    EXPECT_EQ(
        db().select(QStringLiteral("SELECT COUNT(*) AS n FROM plantings"))[0].integer(QStringLiteral("n")),
        before);
}

} // namespace
} // namespace vd
