/*
 * Checks the panel that tells how a planting is fed through its irrigation. The first test passes
 * hand-made set-ups and recommendations to the text functions. The others store a planting in a
 * plot watered by a drip zone, attach set-ups to that zone and read the title, refill line, dose
 * and colours from a real panel. A panel reads its set-up once, so whatever a test stores must be
 * in the database before the panel is made, and each later change needs a new panel.
 */
#include "features/plants/care/fertigation_panel.h"

#include "data/fertigation_unit_key.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/zones_table.h"
#include "features/plants/care/care_providers.h"
#include "platform/clock.h"
#include "shared/rounded_box.h"
#include "shared/theme.h"
#include "support/plant_rows.h"
#include "support/plant_screen_fixture.h"
#include "support/planting_row.h"

#include <QLabel>

namespace vd {
namespace {

using namespace vd::test;

// Set-up and refill times are given as days before this moment, so the day counts in the expected
// texts follow by subtraction.
const QDateTime kPanelNow(QDate(2026, 6, 10), QTime(9, 0));

FertigationRecommendation recDue(int daysFromToday, FertigationUrgency urgency,
                                 std::optional<double> cups = {}) {
    FertigationRecommendation rec;
    // Late in the evening on purpose, against a morning clock: a refill due tomorrow is 38.5 hours
    // away and one due yesterday is 9.5 hours past, yet the texts must say "tomorrow" and "~1 d
    // ago". Days are counted by calendar date, not by elapsed hours.
    rec.nextRefillAt = QDateTime(kPanelNow.date().addDays(daysFromToday), QTime(23, 30));
    rec.urgency = urgency;
    rec.doseCups = cups;
    return rec;
}

TEST(FertigationPanelTexts, TitlesRefillLinesAndDose) {
    // The same set-up is filled in step by step to show the order of preference: its own name,
    // then the injector brand, then a general phrase.
    FertigationSetup s{};
    EXPECT_EQ(FertigationPanel::title(s), QStringLiteral("Fed via inline injector"));
    s.injectorBrand = QStringLiteral("EZ-FLO");
    EXPECT_EQ(FertigationPanel::title(s), QStringLiteral("Fed via EZ-FLO"));
    s.name = QStringLiteral("Bed tank");
    EXPECT_EQ(FertigationPanel::title(s), QStringLiteral("Fed via Bed tank"));

    const struct {
        int days;
        FertigationUrgency urgency;
        const char* line;
    } cases[] = {
        {-1, FertigationUrgency::overdue, "Tank projected empty ~1 d ago — refill now."},
        {0, FertigationUrgency::soon, "Tank refill due today."},
        {1, FertigationUrgency::soon, "Tank refill due tomorrow."},
        {7, FertigationUrgency::ok, "Next refill in 7 days."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FertigationPanel::refillLine(recDue(c.days, c.urgency), kPanelNow.date()),
                  QString::fromUtf8(c.line));

    // Without a computed dose the line is empty, not a dose of zero.
    EXPECT_EQ(FertigationPanel::doseLine(recDue(3, FertigationUrgency::ok), s), QString());
    // 4.25 is exact in binary, so this is a true tie at one decimal. It must round up to 4.3; a
    // formatter that rounds ties to even would print 4.2.
    EXPECT_EQ(FertigationPanel::doseLine(recDue(3, FertigationUrgency::ok, 4.25), s),
              QStringLiteral("Suggested dose: 4.3 cups of your fertilizer per refill."));
    s.fertilizerLabel = QStringLiteral("20-20-20");
    EXPECT_EQ(FertigationPanel::doseLine(recDue(3, FertigationUrgency::ok, 4.0), s),
              QStringLiteral("Suggested dose: 4.0 cups of 20-20-20 per refill."));
}

class FertigationPanelTest : public PlantScreenTest {
protected:
    // Builds the chain the panel has to follow: planting p1 lies in plot bed, the plot is watered
    // by irrigation zone z, and set-ups are attached to z. Break one link and no set-up is found.
    void SetUp() override {
        PlantScreenTest::SetUp();
        // A second place made first: the planting's own place is the one that counts.
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'600'000'000);
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        // Three runs of 30 minutes make 1.5 hours of watering a week. The tank times in these
        // tests rest on that figure together with the flow in addSetup.
        db().irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("z"),
                                                               .propertyId = QStringLiteral("home"),
                                                               .name = QStringLiteral("Drip"),
                                                               .irrigationType = IrrigationType::drip,
                                                               .irrigationMinutesPerRun = 30,
                                                               .irrigationRunsPerWeek = 3});
        db().zones().update(ZonesCompanion{.irrigationZoneId = QStringLiteral("z")},
                            QStringLiteral("\"id\" = 'bed'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .zoneId = QStringLiteral("bed")});
    }
    void addSetup(const QString& id, const QString& name, int createdDaysAgo, bool enabled = true) {
        FertigationSetup s{};
        s.id = id;
        s.propertyId = QStringLiteral("home");
        s.name = name;
        // The key must name the zone that waters the plot, because set-ups are matched to the
        // planting by unit.
        s.attachedUnitKey = FertigationUnitKey::forIrrigationZone(QStringLiteral("z")).toString();
        // At 60 gallons an hour, 1.5 hours a week is 90 gallons. One gallon of concentrate diluted
        // 180 times treats 180 gallons, which lasts two weeks. Changing the flow, the ratio, the
        // tank or the zone's runs shifts the expected refill lines.
        s.tankGal = 1;
        s.dilutionRatio = 180; // 14 days a tank
        s.systemFlowGph = 60;
        s.fertilizerForm = FertilizerForm::waterSoluble;
        s.coverageSqft = 1000;
        s.isEnabled = enabled;
        // With no refill logged, the tank is taken as full at this moment, so the age of the
        // set-up decides when it runs empty.
        s.createdAt = kPanelNow.addDays(-createdDaysAgo);
        s.updatedAt = s.createdAt;
        db().fertigationSetups().insert(s.toCompanion());
    }
    // The window owns the panel as its Qt parent. A caller may still delete it sooner, since a
    // deleted child removes itself from its parent.
    FertigationPanel* panel() {
        auto* p = new FertigationPanel(QStringLiteral("p1"), container.get(), &window);
        pump();
        return p;
    }
    // A panel of its own, so the once-per-life read is done anew.
    bool shown() {
        std::unique_ptr<FertigationPanel> p(panel());
        // Read before the panel is deleted. The pump after that lets pending events run before the
        // caller changes the database again.
        const bool visible = !p->isHidden();
        p.reset();
        pump();
        return visible;
    }
    static QString text(QWidget* panel, const char* name) {
        auto* label = panel->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }
    ScopedClock clock{kPanelNow};
};

TEST_F(FertigationPanelTest, TheOldestEnabledSetUpOnThePlantingsUnitIsShown) {
    // Disabled and the oldest of the three, so it would win if age alone decided. Among the
    // enabled ones the 20-day set-up beats the 5-day one.
    addSetup(QStringLiteral("off"), QStringLiteral("Switched off"), 40, false);
    addSetup(QStringLiteral("old"), QStringLiteral("First tank"), 20);
    addSetup(QStringLiteral("new"), QStringLiteral("Second tank"), 5);
    auto* p = panel();
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(text(p, "fertigationTitle"), QStringLiteral("Fed via First tank"));
    // Created 20 days ago with 14 days a tank: empty six days ago.
    EXPECT_EQ(text(p, "fertigationRefill"), QStringLiteral("Tank projected empty ~6 d ago — refill now."));
    EXPECT_EQ(text(p, "fertigationDose"),
              QStringLiteral("Suggested dose: 2.5 cups of your fertilizer per refill."));

    // A refill two days ago dates the next one (read anew on the next opening).
    db().fertigationEvents().insert(FertigationEventsCompanion{.id = QStringLiteral("e"),
                                                               .setupId = QStringLiteral("old"),
                                                               .type = FertigationEventType::refilled,
                                                               .occurredAt = kPanelNow.addDays(-2)});
    // The open panel keeps what it read, so it is dropped and a new one made. The refill on 8 June
    // plus 14 days gives 22 June, 12 days from now, and the creation date no longer matters.
    delete p;
    pump();
    EXPECT_EQ(text(panel(), "fertigationRefill"), QStringLiteral("Next refill in 12 days."));
}

TEST_F(FertigationPanelTest, TheUrgencyColoursTheTitleAndTheBox) {
    const auto& scheme = activeColorScheme();
    // Made this many days ago with 14 days a tank: empty 6 days ago, in 2 days, in 9 days.
    const struct {
        int madeDaysAgo;
        const char* line;
        QColor tone;
    } cases[] = {
        {20, "Tank projected empty ~6 d ago — refill now.", scheme.error},
        {12, "Tank refill due in 2 days.", scheme.tertiary},
        {5, "Next refill in 9 days.", scheme.primary},
    };
    // Compared as text with the alpha included, so a failure prints readable colours and a wrong
    // opacity is caught too.
    const auto hex = [](const QColor& colour) { return colour.name(QColor::HexArgb).toStdString(); };
    for (const auto& c : cases) {
        // Needed on each pass: the oldest set-up wins, so the 20-day one from the first case would
        // otherwise hide the 12-day and 5-day ones. It also frees the id "tank" for reuse.
        db().execute(QStringLiteral("DELETE FROM fertigation_setups"));
        addSetup(QStringLiteral("tank"), QStringLiteral("Tank"), c.madeDaysAgo);
        {
            // A panel of its own: the set-up is read once per life.
            std::unique_ptr<FertigationPanel> p(panel());
            ASSERT_FALSE(p->isHidden()) << c.line;
            EXPECT_EQ(text(p.get(), "fertigationRefill"), QString::fromUtf8(c.line));
            auto* title = p->findChild<QLabel*>(QStringLiteral("fertigationTitle"));
            ASSERT_TRUE(title);
            EXPECT_EQ(hex(title->palette().color(QPalette::WindowText)), hex(c.tone)) << c.line;
            auto* box = p->findChild<RoundedBox*>(QStringLiteral("fertigationBox"));
            ASSERT_TRUE(box);
            // Fill and outline use the title's tone at two strengths, so a change of urgency has
            // to recolour all three together.
            EXPECT_EQ(hex(box->fill()), hex(withAlpha(c.tone, 0.08))) << c.line;
            EXPECT_EQ(hex(box->outline()), hex(withAlpha(c.tone, 0.4))) << c.line;
        }
        pump();
    }
}

TEST_F(FertigationPanelTest, NoEnabledSetUpOrNoPlaceOfItsOwnHidesThePanel) {
    addSetup(QStringLiteral("off"), QStringLiteral("Switched off"), 40, false);
    EXPECT_FALSE(shown());
    addSetup(QStringLiteral("on"), QStringLiteral("Tank"), 4);
    EXPECT_TRUE(shown());
    // Watered by the zone directly, with no place and no plot: no property of its own to read,
    // whatever other places exist.
    db().plantings().update(PlantingsCompanion{.propertyId = std::nullopt,
                                               .zoneId = std::nullopt,
                                               .irrigationZoneId = QStringLiteral("z")},
                            QStringLiteral("\"id\" = 'p1'"));
    // Hidden although zone z has an enabled set-up and belongs to a place. The place must come
    // from the planting or its plot; the zone's own is not used.
    EXPECT_FALSE(shown());
    // Its plot's place stands in for a planting that names none.
    db().plantings().update(PlantingsCompanion{.zoneId = QStringLiteral("bed")},
                            QStringLiteral("\"id\" = 'p1'"));
    // The last update set the plot alone, so the planting still has no place of its own and "home"
    // can come only from the plot.
    EXPECT_TRUE(shown());
}

} // namespace
} // namespace vd
