#include "features/animals/add_bird_screen.h"
#include "features/animals/breed_picker_row.h"
#include "features/animals/breed_picker_sheet.h"
#include "features/animals/breed_texts.h"
#include "features/animals/breeds/breed_catalog_screen.h"

#include "data/tables/birds_table.h"
#include "data/tables/breeds_table.h"
#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "shared/outlined_field.h"
#include "support/garden_rows.h"
#include "support/poultry_rows.h"
#include "support/screen_window_test.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vd {
namespace {

using namespace vd::test;

class BreedPickerTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
        db().breeds().insert(BreedsCompanion{.id = QStringLiteral("orp"),
                                             .name = QStringLiteral("Buff Orpington"),
                                             .kind = QStringLiteral("chicken"),
                                             .purpose = QStringLiteral("dual"),
                                             .temperamentGroup = QStringLiteral("calm")});
        db().breeds().insert(BreedsCompanion{.id = QStringLiteral("leg"),
                                             .name = QStringLiteral("Leghorn"),
                                             .kind = QStringLiteral("chicken")});
        db().breeds().insert(BreedsCompanion{.id = QStringLiteral("helmeted"),
                                             .name = QStringLiteral("Helmeted"),
                                             .kind = QStringLiteral("guinea")});
    }
    BreedPickerSheet* openSheet(AddBirdScreen* page) {
        page->findChild<QPushButton*>("breedBrowse")->click();
        BreedPickerSheet* sheet = nullptr;
        waitFor([&] {
            sheet = m_window.findChild<BreedPickerSheet*>();
            if (!sheet)
                return false;
            // The breed rows, not the sheet's link to the breed guide.
            for (auto* b : sheet->findChildren<QPushButton*>())
                if (b->objectName().startsWith(QStringLiteral("breed_")))
                    return true;
            return false;
        });
        return sheet;
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
};

TEST_F(BreedPickerTest, APickedBreedIsLinkedUntilTheNameIsTyped) {
    auto* page = showRoot(new AddBirdScreen(QStringLiteral("f1"), m_container.get()));
    auto* row = page->findChild<BreedPickerRow*>();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->linkLine()->isHidden());
    auto* sheet = openSheet(page);
    ASSERT_TRUE(sheet);
    auto* orp = sheet->findChild<QPushButton*>("breed_orp");
    ASSERT_TRUE(orp);
    orp->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(row->field()->edit()->text(), QStringLiteral("Buff Orpington"));
    EXPECT_FALSE(row->linkLine()->isHidden());
    // Changing the kind keeps the link.
    auto* kind = page->findChild<QComboBox*>("birdKind");
    kind->setCurrentIndex(kind->findData(QStringLiteral("duck")));
    EXPECT_EQ(row->breedId(), QStringLiteral("orp"));
    kind->setCurrentIndex(kind->findData(QStringLiteral("chicken")));
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([this] { return db().birds().count() == 1; }));
    EXPECT_EQ(db().birds().select()[0].breedId, QStringLiteral("orp"));
    EXPECT_EQ(db().birds().select()[0].breed, QStringLiteral("Buff Orpington"));
}

TEST_F(BreedPickerTest, TypingDropsTheLinkAndKeepsTheText) {
    auto* page = showRoot(new AddBirdScreen(QStringLiteral("f1"), m_container.get()));
    auto* row = page->findChild<BreedPickerRow*>();
    row->setBreed(QStringLiteral("Leghorn"), QStringLiteral("leg"));
    QTest::keyClick(row->field()->edit(), Qt::Key_S);
    EXPECT_FALSE(row->breedId());
    EXPECT_TRUE(row->linkLine()->isHidden());
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([this] { return db().birds().count() == 1; }));
    EXPECT_EQ(db().birds().select()[0].breed, QStringLiteral("Leghorns"));
    EXPECT_FALSE(db().birds().select()[0].breedId);
}

TEST_F(BreedPickerTest, BrowseFollowsTheKindAndTheSheetItsCatalogue) {
    auto* page = showRoot(new AddBirdScreen(QStringLiteral("f1"), m_container.get()));
    auto* kind = page->findChild<QComboBox*>("birdKind");
    auto* browse = page->findChild<QPushButton*>("breedBrowse");
    kind->setCurrentIndex(kind->findData(QStringLiteral("other")));
    EXPECT_TRUE(browse->isHidden());
    kind->setCurrentIndex(kind->findData(QStringLiteral("guineaFowl")));
    EXPECT_FALSE(browse->isHidden());
    auto* sheet = openSheet(page);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QPushButton*>("breed_helmeted"));
    EXPECT_FALSE(sheet->findChild<QPushButton*>("breed_orp"));
    sheet->searchField()->edit()->setText(QStringLiteral("  HELM "));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet->findChild<QLabel*>("breedPickerMessage")->isHidden() ||
                !sheet->findChild<QLabel*>("breedPickerMessage")->isVisibleTo(sheet));
    sheet->searchField()->edit()->setText(QStringLiteral("zzz"));
    QCoreApplication::processEvents();
    auto* message = sheet->findChild<QLabel*>("breedPickerMessage");
    EXPECT_EQ(message->text(), QStringLiteral("No match — just type the breed name"));
    EXPECT_TRUE(message->isVisibleTo(sheet));
}

TEST_F(BreedPickerTest, TheSheetsGuideLinkOpensTheKindsCatalogue) {
    auto* page = showRoot(new AddBirdScreen(QStringLiteral("f1"), m_container.get()));
    auto* kind = page->findChild<QComboBox*>("birdKind");
    kind->setCurrentIndex(kind->findData(QStringLiteral("guineaFowl")));
    auto* sheet = openSheet(page);
    ASSERT_TRUE(sheet);
    sheet->findChild<QPushButton*>("breedPickerGuide")->click();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<BreedCatalogScreen*>(topPage()) != nullptr; }));
    EXPECT_EQ(static_cast<BreedCatalogScreen*>(topPage())->kind(), QStringLiteral("guinea"));
    EXPECT_TRUE(waitFor([&] { return !m_window.findChild<BreedPickerSheet*>(); }));
}

TEST(BreedTexts, TheSubtitleNamesPurposeEggsTemperamentAndBantams) {
    const auto breed = [](std::optional<std::int64_t> min, std::optional<std::int64_t> max,
                          const char* group) {
        Breed b;
        b.eggsPerYearMin = min;
        b.eggsPerYearMax = max;
        if (group)
            b.eggColorGroup = QString::fromLatin1(group);
        return b;
    };
    Breed full = breed(250, 300, "brown");
    full.purpose = QStringLiteral("egg");
    full.temperamentGroup = QStringLiteral("calm");
    EXPECT_EQ(BreedTexts::subtitle(full), QStringLiteral("Egg layer · 250–300 brown eggs/yr · calm"));
    EXPECT_EQ(BreedTexts::subtitle(breed(200, 200, "white")), QStringLiteral("~200 white eggs/yr"));
    EXPECT_EQ(BreedTexts::subtitle(breed(200, 200, "other")), QStringLiteral("~200 eggs/yr"));
    EXPECT_EQ(BreedTexts::subtitle(breed({}, 300, "blue")), QStringLiteral("blue eggs"));
    Breed bare = breed({}, {}, nullptr);
    EXPECT_EQ(BreedTexts::subtitle(bare), QString());
    bare.countryOfOrigin = QStringLiteral("Belgium");
    EXPECT_EQ(BreedTexts::subtitle(bare), QStringLiteral("Belgium"));
    bare.bantamOnly = true;
    EXPECT_EQ(BreedTexts::subtitle(bare), QStringLiteral("bantam"));
    EXPECT_EQ(BreedTexts::kindLabel(QStringLiteral("guinea")), QStringLiteral("Guinea fowl"));
}

} // namespace
} // namespace vd
