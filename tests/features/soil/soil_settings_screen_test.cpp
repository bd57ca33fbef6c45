#include "features/soil/soil_settings_screen.h"

#include "shared/error_box.h"
#include "support/modal_driver.h"
#include "support/soil_screen_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

class SoilSettingsScreenTest : public SoilScreenTest {
protected:
    void SetUp() override {
        SoilScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'600'000'000);
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'800'000'000);
    }
    SoilSettingsScreen* open() {
        auto* screen = showRoot(new SoilSettingsScreen(m_container.get()));
        waitUntil([&] { return subtitle(screen, "soilPhTile") == QStringLiteral("Not set"); });
        return screen;
    }
    static QString subtitle(QWidget* screen, const char* tile) {
        auto* t = screen->findChild<QPushButton*>(QString::fromLatin1(tile));
        auto* label = t ? t->findChild<QLabel*>(QStringLiteral("tileSubtitle")) : nullptr;
        return label ? label->text() : QString();
    }
    Property place(const QString& id) { return *db().properties().findById(id); }
    // Opens the tile's chooser and picks the option at `index` (0 is "Not set"), or closes it.
    void pick(SoilSettingsScreen* screen, const char* tile, std::optional<int> index) {
        ModalDriver driver([&](QWidget* dialog) {
            if (!index) {
                qobject_cast<QDialog*>(dialog)->reject();
                return;
            }
            if (auto* b = dialog->findChild<QPushButton*>(QStringLiteral("soilChoice%1").arg(*index)))
                b->click();
        });
        screen->findChild<QPushButton*>(QString::fromLatin1(tile))->click();
        EXPECT_TRUE(driver.fired());
        drainData(); // the pick is written on the data thread
    }
    void enterEc(SoilSettingsScreen* screen, const QString& text) {
        ModalDriver driver([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("waterEcField"))->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("waterEcSave"))->click();
        });
        screen->editWaterEc();
        EXPECT_TRUE(driver.fired());
        drainData();
    }
};

TEST_F(SoilSettingsScreenTest, EveryTileReadsNotSetOnAFreshPlace) {
    auto* screen = open();
    for (const char* tile :
         {"soilPhTile", "soilSalinityTile", "soilCalcareousTile", "soilSodicTile", "irrigationWaterEcTile"})
        EXPECT_EQ(subtitle(screen, tile), QStringLiteral("Not set")) << tile;
    EXPECT_TRUE(find<QLabel>(screen, QStringLiteral("soilRegionNote"))->isHidden());
}

// The active place is edited (the household has two), one column per pick.
TEST_F(SoilSettingsScreenTest, APickSavesThatOneSettingOfTheActivePlace) {
    auto* screen = open();
    pick(screen, "soilPhTile", 3);
    ASSERT_TRUE(
        waitUntil([&] { return subtitle(screen, "soilPhTile") == QString::fromUtf8("Alkaline (7.4–8.0)"); }));
    EXPECT_EQ(place(QStringLiteral("cabin")).soilPhBand, SoilPhBand::alkaline);
    EXPECT_FALSE(place(QStringLiteral("home")).soilPhBand);
    pick(screen, "soilCalcareousTile", 1);
    EXPECT_EQ(place(QStringLiteral("cabin")).soilCalcareous, true);
    EXPECT_EQ(place(QStringLiteral("cabin")).soilPhBand, SoilPhBand::alkaline);
    pick(screen, "soilPhTile", std::nullopt); // closed: nothing written
    EXPECT_EQ(place(QStringLiteral("cabin")).soilPhBand, SoilPhBand::alkaline);
    pick(screen, "soilPhTile", 0);
    EXPECT_FALSE(place(QStringLiteral("cabin")).soilPhBand);
    ASSERT_TRUE(waitUntil([&] { return subtitle(screen, "soilCalcareousTile") == QStringLiteral("Yes"); }));
}

TEST_F(SoilSettingsScreenTest, WaterEcTextIsANumberOrAClear) {
    auto* screen = open();
    enterEc(screen, QStringLiteral("2"));
    EXPECT_EQ(place(QStringLiteral("cabin")).irrigationWaterEc, 2.0);
    ASSERT_TRUE(
        waitUntil([&] { return subtitle(screen, "irrigationWaterEcTile") == QStringLiteral("2.0"); }));
    enterEc(screen, QStringLiteral("abc"));
    EXPECT_FALSE(place(QStringLiteral("cabin")).irrigationWaterEc);
    enterEc(screen, QStringLiteral("-1"));
    EXPECT_FALSE(place(QStringLiteral("cabin")).irrigationWaterEc);
    EXPECT_EQ(find<ErrorBox>(screen, QStringLiteral("soilSettingsError"))->text(),
              QStringLiteral("Irrigation water EC cannot be negative."));
}

TEST_F(SoilSettingsScreenTest, AGulfPlaceShowsTheRegionNoteAndNoPlaceAsksForOne) {
    db().execute(
        QStringLiteral("UPDATE properties SET country_code = 'ae', latitude = 24.4, longitude = 54.4"));
    auto* screen = open();
    EXPECT_TRUE(
        waitUntil([&] { return !find<QLabel>(screen, QStringLiteral("soilRegionNote"))->isHidden(); }));

    db().customStatement(QStringLiteral("DELETE FROM properties"));
    auto* empty = showRoot(new SoilSettingsScreen(m_container.get()));
    EXPECT_TRUE(waitUntil([&] {
        return find<QLabel>(empty, QStringLiteral("soilSettingsMessage"))->text() ==
               QStringLiteral("Set your location first.");
    }));
}

} // namespace
} // namespace vd
