/*
 * Saves filled-in planting forms through the service into a temporary database and reads the rows
 * back. SetUp provides a place, two plots and three crops; form() builds a minimal valid form,
 * which a test then changes before calling service().save(). The tests cover what is stored, which
 * forms are refused, how varieties are reused or created, when a planned planting is turned into a
 * real one, and that a failed save leaves no rows.
 */
#include "data/services/plants/add_planting_service.h"

#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plot_links/plot_row_service.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class AddPlantingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        // The forms never name a property; the saved plantings get home from this setting.
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
        // Inserted directly and so without any variety, unlike Tomato, which gets its default
        // tom-unspec from addPlantCrop. The variety and rollback tests rely on lettuce starting
        // with none.
        db().crops().insert(CropsCompanion{.id = QStringLiteral("let"), .name = QStringLiteral("Lettuce")});
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantCrop(
            db(),
            {.id = QStringLiteral("shii"), .name = QStringLiteral("Shiitake"), .use = PlantUse::mushroom});
    }
    GardenDatabase& db() { return temp.db(); }
    // The id must be one that SetUp inserted, as the lookup is dereferenced without a check.
    Crop crop(const char* id) { return *db().crops().findById(QString::fromLatin1(id)); }
    NewPlanting form(const char* cropId) {
        NewPlanting f;
        f.crop = crop(cropId);
        f.startedDate = Clock::now();
        f.inoculatedDate = Clock::now();
        return f;
    }
    AddPlantingService service() {
        // A new service is made on each call, but the counter belongs to the fixture, so ids go on
        // rising within a test and do not collide between saves.
        return AddPlantingService(db(), [this] { return QStringLiteral("id-%1").arg(++ids); });
    }
    TempDatabase temp;
    // Pins the current time to noon on 15 June 2025, which makes the dates in July used below lie
    // in the future.
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    int ids = 0;
};

TEST_F(AddPlantingServiceTest, ADirectSownPlantingInAPlotWithItsRow) {
    auto f = form("tom");
    f.varietyId = QStringLiteral("roma");
    // The order counts: the first plot, bed2, becomes the planting's zoneId, while both plots get
    // a link row.
    f.plotIds = {QStringLiteral("bed2"), QStringLiteral("bed")};
    f.rowLabel = QStringLiteral("North row");
    f.quantityText = QStringLiteral(" 6 ");
    f.locationText = QStringLiteral("  ");
    f.notes = QStringLiteral(" Caf\u00E9 corner ");
    const auto r = service().save(f);
    ASSERT_EQ(r.outcome, AddPlantingResult::Outcome::saved);
    const Planting p = plantingOf(db(), r.plantingId);
    EXPECT_EQ(p.varietyId, QStringLiteral("roma"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.zoneId, QStringLiteral("bed2"));
    EXPECT_EQ(p.propertyId, QStringLiteral("home"));
    EXPECT_EQ(p.quantity, 6);
    // A location of blanks is stored as no value, not as an empty text.
    EXPECT_FALSE(p.locationText);
    EXPECT_EQ(p.notes, QStringLiteral("Caf\u00E9 corner"));
    EXPECT_FALSE(p.irrigationType);
    EXPECT_EQ(db().plantingZones().count(QStringLiteral("planting_id = ?"), {r.plantingId}), 2);
    // The row label is saved under bed2, the first plot chosen.
    EXPECT_EQ(PlotRowService(db()).savedRowsFor(QStringLiteral("bed2")),
              QStringList{QStringLiteral("North row")});
}

TEST_F(AddPlantingServiceTest, ANegativeQuantityIsRefusedAndNothingIsWritten) {
    auto f = form("tom");
    // Nursery starts have a count rule of their own, and this shows that a negative number is
    // still reported as negative there.
    for (bool nursery : {false, true}) {
        f.addToNursery = nursery;
        f.quantityText = QStringLiteral(" -4 ");
        EXPECT_EQ(service().save(f).outcome, AddPlantingResult::Outcome::negativeQuantity) << nursery;
    }
    EXPECT_EQ(db().plantings().count(), 0);
}

// A typed quantity that is no whole number was stored as none while Save said it worked.
TEST_F(AddPlantingServiceTest, AQuantityThatIsNoWholeNumberIsRefusedAndNothingIsWritten) {
    // The long number does not fit in 64 bits, which end near 9.2e18, and 1e3 is refused although
    // it equals a whole number. A field of blanks is different: it means no quantity was given and
    // saves.
    const struct {
        const char* text;
        AddPlantingResult::Outcome outcome;
        std::optional<std::int64_t> stored;
    } cases[] = {
        {"2.5", AddPlantingResult::Outcome::notWholeQuantity, std::nullopt},
        {"99999999999999999999", AddPlantingResult::Outcome::notWholeQuantity, std::nullopt},
        {"two", AddPlantingResult::Outcome::notWholeQuantity, std::nullopt},
        {"1e3", AddPlantingResult::Outcome::notWholeQuantity, std::nullopt},
        {" 12 ", AddPlantingResult::Outcome::saved, 12},
        {"   ", AddPlantingResult::Outcome::saved, std::nullopt},
    };
    for (const auto& c : cases) {
        auto f = form("tom");
        f.quantityText = QString::fromLatin1(c.text);
        // Taken anew for each row, because rows that save add a planting and later refusals must
        // be measured from there.
        const qint64 before = db().plantings().count();
        const AddPlantingResult r = service().save(f);
        EXPECT_EQ(r.outcome, c.outcome) << c.text;
        if (c.outcome != AddPlantingResult::Outcome::saved) {
            EXPECT_EQ(db().plantings().count(), before) << c.text;
            continue;
        }
        EXPECT_EQ(db().plantings().findById(r.plantingId)->quantity, c.stored) << c.text;
    }
}

TEST_F(AddPlantingServiceTest, ANurseryStartNeedsACount) {
    auto f = form("tom");
    f.method = StartedMethod::transplant;
    f.addToNursery = true;
    // All three give the same outcome here, even the word two, which an ordinary planting reports
    // as notWholeQuantity.
    for (const char* text : {"", "0", "two"}) {
        f.quantityText = QString::fromLatin1(text);
        EXPECT_EQ(service().save(f).outcome, AddPlantingResult::Outcome::needsNurseryCount) << text;
    }
    EXPECT_EQ(db().plantings().count(), 0);
    f.quantityText = QStringLiteral("3");
    const Planting p = plantingOf(db(), service().save(f).plantingId);
    // The typed count goes to sownQuantity, while quantity starts at 0 and needsPlacement is set.
    EXPECT_EQ(p.quantity, 0);
    EXPECT_EQ(p.sownQuantity, 3);
    EXPECT_TRUE(p.needsPlacement);
    // Stored as the explicit value none, whereas the direct-sown planting above has no irrigation
    // type at all.
    EXPECT_EQ(p.irrigationType, IrrigationType::none);
    // Without a variety the crop's default is used.
    EXPECT_EQ(p.varietyId, QStringLiteral("tom-unspec"));
}

TEST_F(AddPlantingServiceTest, AMushroomBlock) {
    auto f = form("shii");
    f.mushroomMethod = MushroomMethod::blockBucket;
    f.inoculatedDate = day(2025, 6, 1);
    f.substrate = QStringLiteral("  ");
    const Planting p = plantingOf(db(), service().save(f).plantingId);
    // The stage follows from the block method; the form does not set it.
    EXPECT_EQ(p.mushroomStage, MushroomStage::readyToFruit);
    // The start is taken from the inoculation on 1 June and not from the form's startedDate, which
    // is still 15 June.
    EXPECT_EQ(p.startedDate, day(2025, 6, 1));
    EXPECT_EQ(p.inoculatedDate, day(2025, 6, 1));
    EXPECT_FALSE(p.substrate);
}

TEST_F(AddPlantingServiceTest, VarietiesAreReusedOrCreated) {
    auto f = form("let");
    // Lettuce has no variety yet, so this save creates Unspecified and the next one must find it
    // again.
    const auto first = service().save(f);
    const auto second = service().save(f);
    EXPECT_EQ(first.varietyId, second.varietyId);
    EXPECT_EQ(db().varieties().findById(first.varietyId)->name, QStringLiteral("Unspecified"));

    auto named = form("tom");
    named.newVariety = NewVarietyDetails{.name = QStringLiteral("  roma ")};
    // Trimmed and compared without case, the name finds the existing Roma, so its id comes back
    // and no second variety is made.
    EXPECT_EQ(service().save(named).varietyId, QStringLiteral("roma"));
    named.newVariety = NewVarietyDetails{.name = QStringLiteral("San Marzano"),
                                         .daysToMaturity = QStringLiteral("80"),
                                         .daysToMaturityMax = QStringLiteral("soon"),
                                         .plantSpacing = QStringLiteral(" 18\" "),
                                         .frostHardy = false};
    const Variety v = *db().varieties().findById(service().save(named).varietyId);
    EXPECT_EQ(v.name, QStringLiteral("San Marzano"));
    EXPECT_EQ(v.daysToMaturity, 80);
    // A maximum of soon is no number and is stored as none. Unlike a bad quantity, it does not
    // stop the save.
    EXPECT_FALSE(v.daysToMaturityMax);
    EXPECT_EQ(v.plantSpacing, QStringLiteral("18\""));
    EXPECT_EQ(v.frostHardy, false);
    EXPECT_EQ(v.source, SourceKind::user);

    // One letter too many is still close enough to suggest the variety created above.
    const auto near = findPlausibleVarietyMatch(db().varieties().select(QStringLiteral("crop_id = 'tom'")),
                                                QStringLiteral("San Marzanno"));
    ASSERT_TRUE(near);
    EXPECT_EQ(near->variety.name, QStringLiteral("San Marzano"));
    // Just as close to Unspecified, yet nothing is suggested: that placeholder is not a name to
    // steer a user towards.
    EXPECT_FALSE(findPlausibleVarietyMatch(db().varieties().select(QStringLiteral("crop_id = 'tom'")),
                                           QStringLiteral("Unspecifie")));
}

TEST_F(AddPlantingServiceTest, APlannedPlantingInTheOnePlotBecomesTheRealOne) {
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .started = day(2025, 7, 1)});
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed"));
    auto f = form("tom");
    f.varietyId = QStringLiteral("roma");
    f.plotIds = {QStringLiteral("bed"), QStringLiteral("bed2")};
    // With two plots the plan is left alone and this save adds a new planting, although the plan's
    // plot is one of them.
    EXPECT_FALSE(service().save(f).converted);
    f.plotIds = {QStringLiteral("bed")};
    const auto r = service().save(f);
    EXPECT_TRUE(r.converted);
    // The plan's own row is updated and keeps its id, so links made to it still hold. Its variety
    // changes from tom-unspec to the one on the form.
    EXPECT_EQ(r.plantingId, QStringLiteral("plan"));
    const Planting p = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.varietyId, QStringLiteral("roma"));
    EXPECT_EQ(p.propertyId, QStringLiteral("home"));
    // The plan and the planting from the two-plot save; the conversion added no row.
    EXPECT_EQ(db().plantings().count(), 2);

    // A future date saves a planned planting and converts nothing.
    f.future = true;
    f.startedDate = day(2025, 7, 1);
    const auto later = service().save(f);
    EXPECT_FALSE(later.converted);
    EXPECT_EQ(plantingOf(db(), later.plantingId).status, PlantingStatus::planned);
}

TEST_F(AddPlantingServiceTest, HydroponicLettuceGetsItsTargets) {
    auto f = form("let");
    f.growingMedium = GrowingMedium::hydroponic;
    f.hydroSystem = HydroSystem::nft;
    // The volume may have a fraction, unlike the quantity.
    f.reservoirVolumeText = QStringLiteral("20.5");
    f.reservoirVolumeUnit = HydroVolumeUnit::gallons;
    const Planting p = plantingOf(db(), service().save(f).plantingId);
    EXPECT_EQ(p.hydroSystem, HydroSystem::nft);
    EXPECT_EQ(p.reservoirVolume, 20.5);
    EXPECT_EQ(p.reservoirVolumeUnit, HydroVolumeUnit::gallons);
    // The form gives no system start, so it takes the planting's own start date.
    EXPECT_EQ(p.systemStartedDate, p.startedDate);
    // The form sets no targets either; these values are filled in during the save.
    EXPECT_EQ(p.targetEcMin, 1.2);
    EXPECT_EQ(p.targetPhMax, 7.0);
}

TEST_F(AddPlantingServiceTest, AFailedSaveLeavesNothingBehind) {
    // Makes the insert of a plot link fail. ABORT undoes that one statement and leaves earlier
    // changes of the transaction in place, so the empty tables checked below depend on the save
    // rolling back as a whole.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON planting_zones BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    auto f = form("let");
    f.newVariety = NewVarietyDetails{.name = QStringLiteral("Butterhead")};
    // A plot is needed, since without one no link would be inserted and the trigger would not
    // fire.
    f.plotIds = {QStringLiteral("bed")};
    EXPECT_THROW(service().save(f), SqliteError);
    EXPECT_EQ(db().plantings().count(), 0);
    // The new variety must vanish along with the planting. Lettuce had none at the start, so zero
    // is the full proof.
    EXPECT_EQ(db().varieties().count(QStringLiteral("crop_id = 'let'")), 0);
}

} // namespace
} // namespace vd
