/*
 * Runs the season plan service against a temporary database and checks both what it returns and
 * which rows it leaves behind. A test loads the plan, saves a set of selections, and then reads
 * plantings, varieties and deletion records straight from the tables. A save compares the
 * selections with the plan loaded earlier, so the order of load and save matters, and one test
 * works with an outdated load on purpose. The clock is fixed at 1 February 2026, from which the
 * default dates follow. The last tests check neighbouring readers of the same tables: the count of
 * planned crops and the list of plots due for rotation.
 */
#include "data/services/planning/season_plan_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/planning/planning_hub_service.h"
#include "data/services/planning/rotation_due_plots.h"
#include "data/services/plot_links/plot_link_key.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/fake_climate_archive.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// 15 April to 15 October.
SeasonWindow springToFall() {
    return SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased, 105, 288};
}

class SeasonPlanServiceTest : public ::testing::Test {
protected:
    // Two places exist, and home, given the larger number, is the one the service works on. The
    // three crops cover different paths: tomato has an indoor sowing rule and two named varieties,
    // bean has no rule and so takes the default start, and apple is perennial and so has no place
    // in a season plan.
    void SetUp() override {
        addPlanningPlace(db(), QStringLiteral("home"), 1'700'000'100);
        addPlanningPlace(db(), QStringLiteral("cabin"), 1'700'000'000);
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .templateId = QStringLiteral("t-tomato")});
        addRule(db(), QStringLiteral("t-tomato"), LifecycleAction::sowIndoor, LifecycleReference::lastFrost,
                -42, -28);
        addPlanCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        addPlanCrop(db(),
                    {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .perennial = true});
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("brandywine"),
                                                   .cropId = QStringLiteral("tomato"),
                                                   .name = QStringLiteral("Brandywine")});
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("cherokee"),
                                                   .cropId = QStringLiteral("tomato"),
                                                   .name = QStringLiteral("Cherokee Purple")});
        addPlanningPlot(db(), QStringLiteral("bed1"));
    }
    GardenDatabase& db() { return temp.db(); }
    // A new service is built for each call, so what one call leaves for the next has to go through
    // the database.
    SeasonPlanService service() { return SeasonPlanService(db()); }
    // Loads the existing plan right before saving, so the save compares against the current rows.
    // A test that needs an outdated plan calls the service itself.
    SeasonPlanWrite save(const PlanSelections& selections,
                         std::optional<SeasonWindow> window = springToFall()) {
        return service().save(selections, service().load().existing, window, Clock::now(), propertyNow());
    }
    // The condition is joined into the SQL text, and the default 1 lets all planned rows through,
    // whichever place they belong to. Ordering by rowid lets the tests address the rows in the
    // order they were inserted.
    std::vector<Planting> planned(const QString& where = QStringLiteral("1")) {
        return db().plantings().select(QStringLiteral("status = 'planned' AND ") + where, {},
                                       QStringLiteral("rowid"));
    }
    // Asks for exactly one deletion record, so a row recorded twice would fail as well.
    bool tombstoned(const QString& table, const QString& id) {
        return db().deletedRows().count(QStringLiteral("entity_table = ? AND row_id = ?"), {table, id}) == 1;
    }

    TempDatabase temp;
    ScopedClock clock{on(2026, 2, 1)};
};

TEST_F(SeasonPlanServiceTest, ASaveInsertsPlannedPlantingsAndASecondChangesNothing) {
    // An empty list of varieties still plans the crop, under its default variety.
    const PlanSelections plan{{QStringLiteral("tomato"), {}}, {QStringLiteral("bean"), {}}};
    const SeasonPlanWrite first = save(plan);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.inserted, 2);
    const auto rows = planned();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].varietyId, unspecified(QStringLiteral("tomato")));
    // The offset of -42 days from 15 April gives 4 March.
    EXPECT_EQ(rows[0].startedDate.date(), QDate(2026, 3, 4)) << "six weeks before the 15 April frost";
    EXPECT_EQ(rows[0].startedMethod, StartedMethod::transplant) << "sown indoors";
    EXPECT_EQ(rows[1].startedDate.date(), QDate(2026, 4, 2)) << "no rules: 60 days from now";
    EXPECT_EQ(rows[1].startedMethod, StartedMethod::directSow);
    for (const Planting& p : rows) {
        EXPECT_EQ(p.startedDatePrecision, DatePrecision::day);
        EXPECT_EQ(p.notes, QStringLiteral("Planned for 2026 season"));
        EXPECT_EQ(p.propertyId, QStringLiteral("home"));
        EXPECT_FALSE(p.zoneId.has_value());
        // Exact equality is possible because the clock stands still during the test.
        EXPECT_EQ(p.createdAt, Clock::now());
    }

    // Feeding the loaded selections back must match the rows already there; if the default variety
    // did not compare equal to an empty list, this save would insert and delete plantings.
    const SeasonPlanWrite second = save(service().load().selected);
    EXPECT_EQ(second.inserted, 0);
    EXPECT_EQ(second.deleted, 0);
    EXPECT_EQ(planned().size(), 2u);
}

TEST_F(SeasonPlanServiceTest, OnlyTheActivePlacesPlanIsLoadedOrPruned) {
    // This planting differs from the next one in its place, and it must neither show up in the
    // loaded plan nor be touched by the save.
    addPlanPlanting(db(), {.id = QStringLiteral("cabin-tomato"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::planned,
                           .placeId = QStringLiteral("cabin")});
    addPlanPlanting(db(), {.id = QStringLiteral("home-bean"),
                           .varietyId = unspecified(QStringLiteral("bean")),
                           .status = PlantingStatus::planned});
    const SeasonPlan plan = service().load();
    EXPECT_EQ(plan.selected, (PlanSelections{{QStringLiteral("bean"), {}}}));
    EXPECT_FALSE(plan.existing.contains(QStringLiteral("tomato")));

    // Saving nothing drops the bean at home. Since planned() does not filter by place, the one row
    // left must be the cabin's.
    const SeasonPlanWrite write = save({});
    EXPECT_EQ(write.deleted, 1);
    EXPECT_EQ(planned().size(), 1u);
    EXPECT_EQ(planned().front().id, QStringLiteral("cabin-tomato")) << "the other place keeps its plan";
}

TEST_F(SeasonPlanServiceTest, DroppedPlansLeaveTombstonesForThemAndTheirPlotLinks) {
    // This planting also holds a plot, so dropping it has to remove and record a row in
    // planting_zones besides its own.
    addPlantingIn(db(),
                  {.id = QStringLiteral("p-brandy"),
                   .varietyId = QStringLiteral("brandywine"),
                   .status = PlantingStatus::planned},
                  {QStringLiteral("bed1")});
    addPlanPlanting(db(), {.id = QStringLiteral("p-cherokee"),
                           .varietyId = QStringLiteral("cherokee"),
                           .status = PlantingStatus::planned});
    // Two varieties of one crop load as a single selection with two entries, not as two
    // selections.
    EXPECT_EQ(service().load().selected.front().selections.size(), 2u);

    const SeasonPlanWrite write = save({});
    // The count covers plantings; the plot link that goes with one of them is not added to it.
    EXPECT_EQ(write.deleted, 2);
    EXPECT_TRUE(planned().empty());
    EXPECT_TRUE(tombstoned(QStringLiteral("plantings"), QStringLiteral("p-brandy")));
    EXPECT_TRUE(tombstoned(QStringLiteral("plantings"), QStringLiteral("p-cherokee")));
    // The link's deletion record is found under an id built from the planting and the plot
    // together, so the record has to use the same key.
    EXPECT_TRUE(tombstoned(QStringLiteral("planting_zones"),
                           plotLinkRowId(QStringLiteral("p-brandy"), QStringLiteral("bed1"))));
    EXPECT_EQ(db().plantingZones().count(), 0) << "the reservation goes with its planting";
}

// The loaded plan still lists the bean as planned while its row has since become active. The save
// therefore has to check the status in the database when it deletes, and write a deletion record
// just for rows it really removes. Going by the loaded list alone would lose a planting that is
// already growing.
TEST_F(SeasonPlanServiceTest, APlantingSownSinceTheLoadIsNeverDropped) {
    addPlanPlanting(db(), {.id = QStringLiteral("p-bean"),
                           .varietyId = unspecified(QStringLiteral("bean")),
                           .status = PlantingStatus::planned});
    const ExistingPlan stale = service().load().existing;
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::active},
                            QStringLiteral("id = 'p-bean'"), {});
    const SeasonPlanWrite write = service().save({}, stale, springToFall(), Clock::now(), propertyNow());
    EXPECT_EQ(write.deleted, 0);
    EXPECT_EQ(db().plantings().count(QStringLiteral("id = 'p-bean'")), 1);
    EXPECT_FALSE(tombstoned(QStringLiteral("plantings"), QStringLiteral("p-bean")));
}

TEST_F(SeasonPlanServiceTest, VarietyNamesResolveToExistingOrNewVarieties) {
    // Names are compared without outer spaces and without regard to case. The first entry thus
    // finds the stored Brandywine, and the other two share one new variety, so three entries make
    // two plantings.
    const PlanSelections plan{{QStringLiteral("tomato"),
                               {{std::nullopt, QStringLiteral("  brandyWINE ")},
                                {std::nullopt, QStringLiteral(" Sungold ")},
                                {std::nullopt, QStringLiteral("sungold")}}}};
    ASSERT_EQ(save(plan).inserted, 2);
    const auto sungold = db().varieties().select(QStringLiteral("crop_id = 'tomato' AND name = 'Sungold'"));
    ASSERT_EQ(sungold.size(), 1u) << "a name typed twice makes one variety, trimmed";
    // A variety created from a typed name is marked as the user's own and does not become the
    // crop's default.
    EXPECT_EQ(sungold.front().source, SourceKind::user);
    EXPECT_FALSE(sungold.front().isDefault);
    EXPECT_EQ(planned(QStringLiteral("variety_id = 'brandywine'")).size(), 1u);

    // The first named variety replaces the default one, and back again.
    save({{QStringLiteral("bean"), {}}});
    // The default planting must go when a named variety comes in, otherwise the bean would be
    // planned twice. The count across all bean varieties checks this, and the same holds on the
    // way back to an empty list.
    save({{QStringLiteral("bean"), {{std::nullopt, QStringLiteral("Blue Lake")}}}});
    ASSERT_EQ(
        planned(QStringLiteral("variety_id IN (SELECT id FROM varieties WHERE crop_id = 'bean')")).size(),
        1u);
    EXPECT_EQ(planned(QStringLiteral("variety_id = 'bean-unspec'")).size(), 0u);
    save({{QStringLiteral("bean"), {}}});
    EXPECT_EQ(planned(QStringLiteral("variety_id = 'bean-unspec'")).size(), 1u);
    EXPECT_EQ(
        planned(QStringLiteral("variety_id IN (SELECT id FROM varieties WHERE crop_id = 'bean')")).size(),
        1u);
}

TEST_F(SeasonPlanServiceTest, ACropWithoutItsDefaultVarietyGetsOne) {
    // Removes the default variety that came with the crop, so the save has to create one before it
    // can insert the planting that refers to it.
    db().varieties().deleteWhere(QStringLiteral("id = 'bean-unspec'"));
    ASSERT_EQ(save({{QStringLiteral("bean"), {}}}).inserted, 1);
    const auto defaults = db().varieties().select(QStringLiteral("crop_id = 'bean' AND is_default = 1"));
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults.front().name, QStringLiteral("Unspecified"));
    EXPECT_EQ(planned().front().varietyId, defaults.front().id);
}

TEST_F(SeasonPlanServiceTest, ExactNamesMatchWithoutAsking) {
    // Fills in the id where the name matches apart from case and outer spaces, and leaves other
    // entries open. The results keep the order of the input, so they are checked by position.
    const auto matched = service().matchExactNames(QStringLiteral("tomato"),
                                                   {{std::nullopt, QStringLiteral(" cherokee purple")},
                                                    {std::nullopt, QStringLiteral("Cherokee Purpl")}});
    EXPECT_EQ(matched[0].varietyId, QStringLiteral("cherokee"));
    EXPECT_EQ(matched[0].name, QStringLiteral(" cherokee purple")) << "the name as typed";
    EXPECT_FALSE(matched[1].varietyId.has_value()) << "a near name is the dialog's question";
}

TEST_F(SeasonPlanServiceTest, StaplesComeBackTickedAndUnpinningLeavesATombstone) {
    const SeasonPlanWrite pin = service().pinStaple(QStringLiteral("bean"));
    ASSERT_TRUE(pin.ok());
    SeasonPlan plan = service().load();
    // Staples map a crop to the id of its staple row, and that row id, not the crop's, is what
    // unpinning takes.
    EXPECT_EQ(plan.staples.at(QStringLiteral("bean")), pin.id);
    // The load adds a pinned crop to the selections even though no planting exists for it.
    EXPECT_EQ(plan.selected, (PlanSelections{{QStringLiteral("bean"), {}}})) << "ticked though never saved";

    ASSERT_TRUE(service().unpinStaple(pin.id).ok());
    EXPECT_TRUE(service().load().staples.empty());
    EXPECT_TRUE(tombstoned(QStringLiteral("garden_staples"), pin.id));
}

TEST_F(SeasonPlanServiceTest, PlansOfCropsNowPerennialAreOrphans) {
    // The service would not plan a perennial itself, so the row is written directly, as if the
    // crop had been annual when it was planned.
    addPlanPlanting(db(), {.id = QStringLiteral("p-apple"),
                           .varietyId = unspecified(QStringLiteral("apple")),
                           .status = PlantingStatus::planned});
    const SeasonPlan plan = service().load();
    EXPECT_EQ(plan.orphans,
              (std::vector<OrphanedPlan>{{QStringLiteral("p-apple"), QStringLiteral("Apple")}}));
    // An orphan is listed apart from the selections. If a save treated it as an ordinary plan that
    // is no longer selected, it would delete it unasked; here it goes when removeOrphan is called
    // with the planting's id.
    EXPECT_TRUE(plan.selected.empty());
    EXPECT_EQ(save({}).deleted, 0) << "a save leaves orphans alone";

    const SeasonPlanWrite removed = service().removeOrphan(QStringLiteral("p-apple"));
    EXPECT_EQ(removed.deleted, 1);
    EXPECT_TRUE(service().load().orphans.empty());
    EXPECT_TRUE(tombstoned(QStringLiteral("plantings"), QStringLiteral("p-apple")));
}

TEST_F(SeasonPlanServiceTest, ACustomCropIsWrittenWholeOrNotAtAll) {
    const NewCrop crop{
        QStringLiteral("Bok choy"),
        PlantUse::vegetable,
        {{LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, -28, -14,
          QStringLiteral("Direct sow Bok choy"), QStringLiteral("Direct sow 2-4 weeks before")},
         {LifecycleAction::harvestWindowOpen, LifecycleReference::plantDate, 45, 59,
          QStringLiteral("Bok choy harvest begins"), QStringLiteral("Approximate")}}};
    const SeasonPlanWrite added = service().addCustomCrop(crop, Clock::now());
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    // The returned id is that of the crop, and the template, the rules and the default variety are
    // reached from it.
    const auto row = db().crops().findById(added.id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->source, SourceKind::user);
    EXPECT_FALSE(row->isPerennial);
    ASSERT_TRUE(row->defaultCareTemplateId.has_value());
    EXPECT_EQ(db().careTemplates().findById(*row->defaultCareTemplateId)->name,
              QStringLiteral("Bok choy care"));
    const auto rules = db().lifecycleRules().select(QStringLiteral("care_template_id = ?"),
                                                    {*row->defaultCareTemplateId}, QStringLiteral("rowid"));
    // Reading by rowid gives the rules in the order the crop listed them, so the first is the
    // outdoor sowing at -28 days.
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].offsetMinDays, -28);
    EXPECT_EQ(rules[0].recurrence, Recurrence::annual);
    EXPECT_EQ(db().varieties().count(
                  QStringLiteral("crop_id = ? AND is_default = 1 AND name = 'Unspecified'"), {added.id}),
              1);

    // Two rules given one id: the second insert fails and takes every row of the crop with it.
    const auto crops = db().crops().count();
    const auto templates = db().careTemplates().count();
    // The second constructor argument supplies the ids for new rows, and here it returns the same
    // one each time it is asked.
    const SeasonPlanWrite failed =
        SeasonPlanService(db(), [] { return QStringLiteral("same"); }).addCustomCrop(crop, Clock::now());
    EXPECT_FALSE(failed.ok()) << "the failure is reported";
    // Equal counts show that the crop and template rows, which clash with nothing themselves, were
    // undone together with the failed rule.
    EXPECT_EQ(db().crops().count(), crops);
    EXPECT_EQ(db().careTemplates().count(), templates);
}

TEST_F(SeasonPlanServiceTest, AFailedSaveWritesNothingAndSaysSo) {
    // Two crops need two plantings, and both get the same id. The second insert fails, and the
    // first must be undone with it, so no half-written plan remains.
    const SeasonPlanWrite failed = SeasonPlanService(db(), [] { return QStringLiteral("same"); })
                                       .save({{QStringLiteral("tomato"), {}}, {QStringLiteral("bean"), {}}},
                                             {}, springToFall(), Clock::now(), propertyNow());
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(planned().empty());
}

TEST_F(SeasonPlanServiceTest, AnArchiveThatRefusesGivesTheDefaultStart) {
    FakeClimateArchive archive; // knows no climate: every request is refused
    // The update has no condition, so the active place certainly has coordinates to ask the
    // archive about.
    db().execute(QStringLiteral("UPDATE properties SET latitude = 52.52, longitude = 13.40"));
    const auto window = service().activeSeasonWindow(FrostDateService());
    EXPECT_FALSE(window.has_value());
    // At least one request shows that the empty window follows from a refusal and not from the
    // archive being left unasked.
    EXPECT_GE(archive.archiveRequests(), 1);
    save({{QStringLiteral("tomato"), {}}}, window);
    EXPECT_EQ(planned().front().startedDate.date(), QDate(2026, 4, 2));
    // Without a window the tomato's indoor rule cannot be placed, so both date and method take the
    // default: 60 days from now, sown directly.
    EXPECT_EQ(planned().front().startedMethod, StartedMethod::directSow);
}

// Offline the plan's dates still come from this place's frosts: the stored frost dates, else the
// typed hardiness zone's table; only with neither does the default start apply.
TEST_F(SeasonPlanServiceTest, OfflineTheWindowComesFromStoredFrostDatesOrTheTypedZone) {
    // No call below passes the fake on; it takes effect by being constructed and stays in force
    // until the test ends.
    FakeClimateArchive archive; // every request is refused
    db().execute(QStringLiteral("UPDATE properties SET latitude = 33.75, longitude = -84.39"));
    struct Case {
        const char* what;
        const char* zone;
        bool storedFrostDates;
        bool window;
    };
    const Case cases[] = {
        {"nothing known", nullptr, false, false},
        {"a typed zone", "7B", false, true},
        {"stored frost dates", nullptr, true, true},
    };
    for (const Case& c : cases) {
        // The cases share one database, so stored dates are cleared and the zone is set anew each
        // time, to null where a case has none. Otherwise an earlier case could supply the window
        // for a later one.
        db().execute(QStringLiteral("DELETE FROM frost_dates"));
        db().execute(QStringLiteral("UPDATE properties SET hardiness_zone = ?"),
                     {c.zone ? SqlValue(QString::fromLatin1(c.zone)) : SqlValue()});
        // The stored row uses the same place and coordinates as the property itself.
        if (c.storedFrostDates)
            db().execute(QStringLiteral("INSERT INTO frost_dates (id, property_id, latitude, longitude, "
                                        "last_spring_frost_avg, first_fall_frost_avg, growing_season_days, "
                                        "source) VALUES ('f', 'home', 33.75, -84.39, ?, ?, 200, 'typed')"),
                         {on(2026, 3, 25).toSecsSinceEpoch(), on(2026, 11, 10).toSecsSinceEpoch()});
        const auto window = service().activeSeasonWindow(FrostDateService());
        EXPECT_EQ(window.has_value(), c.window) << c.what;
        if (!window)
            continue;
        EXPECT_EQ(window->model, SeasonModel::frostBased) << c.what;
        ASSERT_TRUE(window->hasHinges()) << c.what;
        // The limits are loose because the two sources give different days. For the stored dates,
        // 25 March is day 84 and 10 November is day 314, well inside both limits.
        EXPECT_LT(*window->openDoy, 130) << c.what << ": a spring frost";
        EXPECT_GT(*window->closeDoy, 250) << c.what << ": a fall frost";
    }
}

TEST_F(SeasonPlanServiceTest, TheHubCountsPlannedCropsNotRows) {
    save({{QStringLiteral("tomato"),
           {{QStringLiteral("brandywine"), QStringLiteral("Brandywine")},
            {QStringLiteral("cherokee"), QStringLiteral("Cherokee Purple")}}},
          {QStringLiteral("bean"), {}}});
    addPlanPlanting(db(), {.id = QStringLiteral("p-apple"),
                           .varietyId = unspecified(QStringLiteral("apple")),
                           .status = PlantingStatus::planned});
    addPlanPlanting(db(), {.id = QStringLiteral("cabin-bean"),
                           .varietyId = unspecified(QStringLiteral("bean")),
                           .status = PlantingStatus::planned,
                           .placeId = QStringLiteral("cabin")});
    // The five rows are two tomatoes, the bean, the apple and the cabin's bean, so a count of rows
    // would give 5 and not 3.
    ASSERT_EQ(planned().size(), 5u);
    // The refresh comes before the value is read, so that the count reflects the rows written
    // above. The apple counts here, although the season plan itself would list it as an orphan.
    auto count = PlanningHubService(db()).watchPlannedCount();
    count->refreshNow();
    EXPECT_EQ(count->value(), 3) << "tomato twice, bean and the perennial apple";
}

} // namespace
} // namespace vd

namespace vd {
namespace {

using namespace vd::test;

// The resting plot and the orchard get the same tomato with the same start, so the plot's kind
// alone separates them. The fresh plot has no planting at all, which leaves it without anything to
// rest from.
TEST(RotationDuePlotsTest, OnlyGrowingPlotsStillRestingAreDue) {
    TempDatabase temp;
    ScopedClock clock{on(2026, 2, 1)};
    addPlanningPlace(temp.db());
    addPlanCrop(temp.db(), {.id = QStringLiteral("tomato"),
                            .name = QStringLiteral("Tomato"),
                            .family = RotationFamily::solanaceae});
    for (const char* plot : {"resting", "fresh"})
        addPlanningPlot(temp.db(), QString::fromLatin1(plot));
    addPlanningPlot(temp.db(), QStringLiteral("orchard"), {}, ZoneKind::orchard);
    for (const char* plot : {"resting", "orchard"})
        addPlantingIn(temp.db(),
                      {.id = QString::fromLatin1(plot) + QStringLiteral("-tomato"),
                       .varietyId = unspecified(QStringLiteral("tomato")),
                       .started = on(2025, 4, 1)},
                      {QString::fromLatin1(plot)});
    EXPECT_EQ(currentlyDueZoneIds(temp.db(), Clock::now()), QStringList{QStringLiteral("resting")})
        << "an orchard is no rotation plot, and a plot nothing grew in rests from nothing";
    // An empty database gives an empty list and no error. The temporary database lives until the
    // end of the whole expression, long enough for the call that reads from it.
    EXPECT_TRUE(currentlyDueZoneIds(TempDatabase().db(), Clock::now()).isEmpty());
}

} // namespace
} // namespace vd
