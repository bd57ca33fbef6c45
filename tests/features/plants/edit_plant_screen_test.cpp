#include "data/tables/irrigation_zones_table.h"
#include "features/plants/edit_plant_screen.h"

#include "data/services/plants/planting_queries.h"
#include "platform/clock.h"
#include "shared/location/gps_field.h"
#include "shared/unsaved_input.h"
#include "support/change_recorder.h"
#include "support/plant_screen_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class EditPlantScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma"), .quantity = 2});
        db().irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("z1"),
                                                               .propertyId = QStringLiteral("home"),
                                                               .name = QStringLiteral("Front line"),
                                                               .irrigationType = IrrigationType::drip});
    }
    EditPlantScreen* open() {
        navigator->push(new Page(QStringLiteral("Detail")));
        auto* screen =
            new EditPlantScreen(*PlantingQueries(db()).plantingById(QStringLiteral("p1")), container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(EditPlantScreenTest, SavingWritesOnlyThePlantingAndCloses) {
    open();
    typeInto(find<QPlainTextEdit>("notesField"), QStringLiteral("Pinched out"));
    ChangeRecorder changes(db());
    find<QPushButton>("saveButton")->click();
    pump();
    const auto heard = changes.take();
    EXPECT_TRUE(heard.contains(QStringLiteral("plantings")));
    EXPECT_FALSE(heard.contains(QStringLiteral("crops")));
    EXPECT_FALSE(heard.contains(QStringLiteral("varieties")));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).notes, QStringLiteral("Pinched out"));
    EXPECT_EQ(navigator->depth(), 2);
}

// Changed notes left with Back are asked about; Discard leaves the planting as it was.
TEST_F(EditPlantScreenTest, BackOverChangedNotesAsksAndDiscardKeepsTheStoredPlanting) {
    open();
    auto* screen = navigator->top();
    const QString before = plantingOf(db(), QStringLiteral("p1")).notes.value_or(QString());
    typeInto(find<QPlainTextEdit>("notesField"), QStringLiteral("Pinched out"));
    ASSERT_TRUE(hasUnsavedInput(screen));
    screen->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
    QDialog* asked = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        asked = window.findChild<QDialog*>(QStringLiteral("unsavedInputDialog"));
        return asked && asked->isVisible();
    }));
    asked->findChild<QAbstractButton*>(QStringLiteral("unsavedDiscard"))->click();
    EXPECT_TRUE(pumpUntil([&] { return navigator->top() != screen; }));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).notes.value_or(QString()), before);
}

// The planting can be pinned from its form: typed coordinates need no geocoder.
TEST_F(EditPlantScreenTest, TheGpsFieldPinsThePlanting) {
    open();
    auto* gps = find<GpsField>("gpsField");
    ASSERT_TRUE(gps);
    gps->findChild<QLineEdit*>(QStringLiteral("gpsSearchBox"))->setText(QStringLiteral("52.52, 13.405"));
    QSignalSpy done(gps, &GpsField::searchFinished);
    gps->search();
    if (done.isEmpty()) {
        ASSERT_TRUE(done.wait(5000));
    }
    EXPECT_TRUE(gps->hasPoint());
    find<QPushButton>("saveButton")->click();
    pump();
    const auto saved = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(saved.latitude, 52.52);
    EXPECT_EQ(saved.longitude, 13.405);
}

TEST_F(EditPlantScreenTest, AnEmptyCropNameStops) {
    open();
    find<QLineEdit>("cropCommonName")->clear();
    find<QPushButton>("saveButton")->click();
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Crop name can't be empty."));
    EXPECT_EQ(navigator->depth(), 3);
}

TEST_F(EditPlantScreenTest, AttachingToAZone) {
    auto* screen = open();
    find<QRadioButton>("irrigationZone")->click();
    pump();
    auto* zones = find<QComboBox>("zoneCombo");
    ASSERT_TRUE(zones->isVisibleTo(screen));
    ASSERT_EQ(zones->count(), 1);
    Q_EMIT zones->activated(0);
    find<QPushButton>("saveButton")->click();
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).irrigationZoneId, QStringLiteral("z1"));
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).irrigationType);
}

} // namespace
} // namespace vd
