// Fertilise reminders: the spring one per category, the guide's timing splits per planting, and
// the list of plantings their feeding programme says are due a feed.
#include "data/services/reminders/watering_reminder_fixture.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/fertilizer_applications_table.h"
#include "platform/asset_folder.h"

namespace vd {
namespace {

using namespace Qt::StringLiterals;

class FeedingReminders : public test::WateringReminderFixture {
protected:
    void SetUp() override {
        WateringReminderFixture::SetUp();
        // The programmes' own products; the organic garden has its case below.
        setUpGarden({.latitude = 45.5, .longitude = -122.6, .fertilizerStyle = FertilizerStyle::synthetic});
        crop(u"tomato"_s, u"Tomato"_s);
        crop(u"basil"_s, u"Basil"_s, PlantUse::herb);
        crop(u"melon"_s, u"Watermelon"_s);
        crop(u"wheat"_s, u"Wheat"_s, PlantUse::grain);
        db().varieties().update(VarietiesCompanion{.daysToMaturity = 80}, {});
    }
    // A planting started `daysAgo` days before today.
    void sown(const QString& id, const QString& cropId, int daysAgo,
              std::optional<int> quantity = std::nullopt, PlantingsCompanion extra = {}) {
        extra.startedDate = propertyNow().addDays(-daysAgo);
        if (quantity)
            extra.quantity = *quantity;
        plant(id, cropId, extra);
    }
    void fed(const QString& id, EntityType type, const QString& target, int daysAgo) {
        db().fertilizerApplications().insert(FertilizerApplicationsCompanion{
            .id = id, .targetType = type, .targetId = target, .appliedAt = propertyNow().addDays(-daysAgo)});
    }
    std::optional<Reminder> feedReminder() {
        const auto open = openWithPrefix(u"feedstage-due"_s);
        if (open.empty())
            return std::nullopt;
        EXPECT_EQ(open.size(), 1u);
        return open.front();
    }
    void onlyFeeding() {
        // The other evaluators of the run stay out of the way: no coordinates, no spring window.
        at(QDateTime(QDate(2026, 7, 15), QTime(10, 0)));
    }

    ScopedAssetRoot assets{AssetFolder::sourceFolder()};
};

TEST_F(FeedingReminders, OneDuePlantingIsNamedInTheTitle) {
    sown(u"t1"_s, u"tomato"_s, 45, 3);
    run();
    const auto r = feedReminder();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, u"Feed your 3 Tomato"_s);
    EXPECT_EQ(r->body,
              u"First fruit set: Balanced N-P-K — 8-8-8 or 10-10-10 @ 2–3 Tbsp per plant (or calcium "
              "nitrate 15.5-0-0 @ 1 lb / 100 ft²)\n\nClick \"Mark done\" to log the feed."_s);
    EXPECT_EQ(r->targetType, EntityType::planting);
    EXPECT_EQ(r->targetId, u"t1"_s);
}

TEST_F(FeedingReminders, WhoIsDue) {
    struct Case {
        const char* what;
        const char* cropId;
        int daysAgo;
        bool due;
    };
    const std::vector<Case> cases{
        {"first stage of an annual", "tomato", 10, false},
        {"second stage", "tomato", 45, true},
        {"a potassium-forward stage", "melon", 60, false},
        {"no programme", "basil", 45, false},
        {"no programme", "wheat", 45, false},
    };
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM plantings"_s);
        db().execute(u"DELETE FROM reminders"_s);
        sown(u"p"_s, QString::fromLatin1(c.cropId), c.daysAgo);
        run();
        EXPECT_EQ(feedReminder().has_value(), c.due) << c.what;
    }
}

// A planting's stage runs from the day it was set out where it has one, not the day it was sown,
// however many others were sown on either day.
TEST_F(FeedingReminders, AStageRunsFromTheDayAPlantingWasSetOut) {
    sown(u"set-out"_s, u"tomato"_s, 45, 2, {.transplantedDate = propertyNow().addDays(-10)});
    sown(u"sown-that-day"_s, u"tomato"_s, 10);
    run();
    EXPECT_FALSE(feedReminder()) << "both ten days in the ground";

    sown(u"sown-with-it"_s, u"tomato"_s, 45, 3);
    run();
    const auto r = feedReminder();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, u"Feed your 3 Tomato"_s);
    EXPECT_EQ(r->targetId, u"sown-with-it"_s);
}

TEST_F(FeedingReminders, ARecentFeedOfThePlantingOrItsPlotCounts) {
    plot(u"bed"_s, u"Bed"_s);
    plot(u"linked"_s, u"Linked"_s);
    struct Case {
        EntityType type;
        const char* target;
        int daysAgo;
        bool stillDue;
    };
    const std::vector<Case> cases{
        {EntityType::planting, "t1", 20, false}, {EntityType::planting, "t1", 22, true},
        {EntityType::zone, "bed", 20, false},    {EntityType::zone, "linked", 20, false},
        {EntityType::zone, "bed", 22, true},     {EntityType::planting, "other", 1, true}};
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM plantings"_s);
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM fertilizer_applications"_s);
        sown(u"t1"_s, u"tomato"_s, 45, std::nullopt, {.zoneId = u"bed"_s});
        test::linkPlot(db(), u"t1"_s, u"linked"_s);
        fed(u"f"_s, c.type, QString::fromLatin1(c.target), c.daysAgo);
        run();
        EXPECT_EQ(feedReminder().has_value(), c.stillDue) << c.target << " " << c.daysAgo;
    }
}

TEST_F(FeedingReminders, SeveralDuePlantingsAreListedThenGrouped) {
    sown(u"b"_s, u"tomato"_s, 45, 2);
    sown(u"a"_s, u"tomato"_s, 60, 1);
    sown(u"c"_s, u"tomato"_s, 45);
    run();
    auto r = feedReminder();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, u"3 plantings are due a feeding"_s);
    EXPECT_EQ(
        r->body,
        u"• 1 Tomato — Ongoing production: Balanced N-P-K — Repeat the balanced sidedress (8-8-8 / "
        u"10-10-10)\n"
        "• 2 Tomato — First fruit set: Balanced N-P-K — 8-8-8 or 10-10-10 @ 2–3 Tbsp per plant (or calcium "
        "nitrate 15.5-0-0 @ 1 lb / 100 ft²)\n"
        "• Tomato — First fruit set: Balanced N-P-K — 8-8-8 or 10-10-10 @ 2–3 Tbsp per plant (or calcium "
        "nitrate 15.5-0-0 @ 1 lb / 100 ft²)\n\nOpen Tasks to log each feed."_s);
    EXPECT_FALSE(r->targetId);

    crop(u"pepper"_s, u"Pepper"_s);
    db().varieties().update(VarietiesCompanion{.daysToMaturity = 80}, {});
    sown(u"p1"_s, u"pepper"_s, 60);
    sown(u"p2"_s, u"pepper"_s, 45);
    sown(u"p3"_s, u"pepper"_s, 61);
    run();
    r = feedReminder();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, u"6 plantings are due a feeding"_s);
    EXPECT_TRUE(r->body->startsWith(u"• Pepper ×3 — Ongoing production\n• Tomato ×3 — First fruit set\n\n"_s))
        << r->body->toStdString();
    EXPECT_TRUE(r->body->endsWith(u"Open Tasks to review and log each crop."_s));
    EXPECT_EQ(allReminders().size(), 1u) << "kept in step in place";

    db().execute(u"UPDATE plantings SET status = 'harvested'"_s);
    sown(u"young"_s, u"tomato"_s, 5);
    run();
    EXPECT_FALSE(feedReminder()) << "none due: withdrawn";
}

// The fertiliser style decides the products a feed reminder names: the organic garden is told
// organic ones for annual and perennial programmes alike, the conventional one the programme's.
TEST_F(FeedingReminders, TheStyleDecidesTheProductsNamed) {
    crop(u"asparagus"_s, u"Asparagus"_s, PlantUse::vegetable, true);
    struct Case {
        FertilizerStyle style;
        const char* cropId;
        const char* named;
    };
    const Case cases[] = {
        {FertilizerStyle::synthetic, "tomato", "calcium nitrate 15.5-0-0 @ 1 lb / 100 ft²"},
        {FertilizerStyle::organic, "tomato",
         "All-purpose organic 4-4-4 @ 3.9 lb / 100 ft² (the same nitrogen)"},
        {FertilizerStyle::synthetic, "asparagus", "Calcium nitrate 15.5-0-0 @ 1½ lb / 100 ft of row"},
        {FertilizerStyle::organic, "asparagus", "Blood meal 12-0-0, at the bag's rate"},
    };
    const QStringList synthetic{u"10-10-10"_s, u"8-8-8"_s, u"15.5-0-0"_s, u"itrate"_s};
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM plantings"_s);
        db().execute(u"DELETE FROM reminders"_s);
        setUpGarden({.latitude = 45.5, .longitude = -122.6, .fertilizerStyle = c.style});
        sown(u"p"_s, QString::fromLatin1(c.cropId), 45);
        run();
        const auto r = feedReminder();
        ASSERT_TRUE(r) << c.cropId;
        EXPECT_TRUE(r->body->contains(QString::fromUtf8(c.named))) << r->body->toStdString();
        if (c.style == FertilizerStyle::organic) {
            for (const QString& word : synthetic)
                EXPECT_FALSE(r->body->contains(word)) << r->body->toStdString();
        }
    }
}

TEST_F(FeedingReminders, NoActivePlantingsLeavesTheReminderAlone) {
    test::addReminder(db(), {.id = u"old"_s, .notes = u"[feedstage-due]"_s, .propertyId = u"home"_s});
    run();
    EXPECT_EQ(test::reminder(db(), u"old"_s)->status, ReminderStatus::pending);
}

TEST_F(FeedingReminders, CustomSchedules) {
    const auto schedule = [&](const QString& cropId, bool perennial, FeedingEmphasis first) {
        db().execute(u"DELETE FROM custom_feeding_programs"_s);
        db().customFeedingPrograms().insert(CustomFeedingProgramsCompanion{
            .id = u"prog"_s,
            .cropId = cropId,
            .isPerennial = perennial,
            .stagesJson = encodeCustomStages({{.label = u"Start"_s,
                                               .start = perennial ? 1 : 0,
                                               .emphasis = first,
                                               .grade = {},
                                               .guidance = {}},
                                              {.label = u"Later"_s,
                                               .start = perennial ? 12 : 40,
                                               .emphasis = FeedingEmphasis::balanced,
                                               .grade = {},
                                               .guidance = {}}})});
    };
    sown(u"t1"_s, u"tomato"_s, 45);
    schedule(u"tomato"_s, false, FeedingEmphasis::nLead);
    run();
    EXPECT_FALSE(feedReminder()) << "an annual schedule's first stage is never due";
    schedule(u"tomato"_s, true, FeedingEmphasis::nLead);
    run();
    ASSERT_TRUE(feedReminder()) << "a perennial schedule's is";
    EXPECT_TRUE(feedReminder()->body->startsWith(u"Start: Nitrogen-forward"_s));

    db().execute(u"DELETE FROM plantings"_s);
    sown(u"b1"_s, u"basil"_s, 45);
    schedule(u"basil"_s, true, FeedingEmphasis::nLead);
    run();
    EXPECT_FALSE(feedReminder()) << "no built-in programme";
}

// ---- fertigation coverage ----

class FedThroughAnInjector : public FeedingReminders {
protected:
    void SetUp() override {
        FeedingReminders::SetUp();
        irrigationZone(u"z1"_s, u"Beds"_s, IrrigationType::drip, 20);
        plot(u"bed"_s, u"Bed"_s);
        db().zones().update(ZonesCompanion{.irrigationZoneId = u"z1"_s}, u"\"id\" = 'bed'"_s);
        plot(u"bed2"_s, u"Second bed"_s); // where the planting also stands
    }
    void injector(const QString& id, const QString& unitKey, const QString& propertyId, int daysLeft) {
        db().fertigationSetups().insert(
            FertigationSetupsCompanion{.id = id,
                                       .propertyId = propertyId,
                                       .attachedUnitKey = unitKey,
                                       .tankGal = 5.0,
                                       .dilutionRatio = 16,
                                       .systemFlowGph = 60.0,
                                       .createdAt = Clock::now().addDays(daysLeft - 9)});
    }
};

TEST_F(FedThroughAnInjector, WorkingInjectorsSilenceFeedingReminders) {
    struct Case {
        const char* what;
        const char* unitKey;
        const char* property;
        int daysLeft;
        bool due;
    };
    const std::vector<Case> cases{
        {"the plot's zone, working", "irrigationZone:z1", "home", 5, false},
        {"the plot's zone, overdue", "irrigationZone:z1", "home", -2, true},
        {"the plot itself", "zone:bed", "home", 5, false},
        {"a further plot it stands in", "zone:bed2", "home", 5, false},
        {"a plot it is not in", "zone:bed9", "home", 5, true},
        {"a kind written otherwise", "Zone:bed", "home", 5, true},
        {"the planting's own", "planting:t1", "home", 5, false},
        {"another planting's", "planting:t9", "home", 5, true},
        {"another zone", "irrigationZone:z9", "home", 5, true},
        {"the whole property", "property:home", "home", 5, false},
        {"another property's", "property:farm", "farm", 5, true},
    };
    test::addProperty(db(), u"farm"_s, 300);
    ActivePropertyRepository(db()).store(u"home"_s);
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM plantings"_s);
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM fertigation_setups"_s);
        db().execute(u"DELETE FROM planting_zones"_s);
        sown(u"t1"_s, u"tomato"_s, 45, std::nullopt, {.zoneId = u"bed"_s});
        db().execute(u"INSERT INTO planting_zones (planting_id, zone_id) VALUES ('t1', 'bed2')"_s);
        injector(u"inj"_s, QString::fromLatin1(c.unitKey), QString::fromLatin1(c.property), c.daysLeft);
        run();
        EXPECT_EQ(feedReminder().has_value(), c.due) << c.what;
    }
}

TEST_F(FedThroughAnInjector, AnOverdueInjectorTurnsTheSplitIntoARefillNudge) {
    sown(u"b1"_s, u"basil"_s, 42, 3, {.zoneId = u"bed"_s});
    injector(u"late"_s, u"irrigationZone:z1"_s, u"home"_s, -2);
    run();
    auto split = openWithPrefix(u"midseason-b1-1-2026"_s);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split.front().title, u"Refill the injector or side-dress 3 Basil"_s);
    EXPECT_TRUE(split.front().body->startsWith(
        u"It looks like the fertigation injector covering this planting hasn't been refilled in a while — "
        u"the tank "
        "is past its projected empty date, so 3 Basil isn't getting fed through the irrigation right now. "
        "Either "
        "log a refill on the Fertigation card (preferred — the injector resumes feeding next watering) or "
        "side-dress as a one-off: Midseason, leafy herbs only (~40% of annual N)."_s))
        << split.front().body->toStdString();

    db().execute(u"DELETE FROM reminders"_s);
    injector(u"fine"_s, u"zone:bed"_s, u"home"_s, 5);
    run();
    EXPECT_TRUE(openWithPrefix(u"midseason-"_s).empty()) << "a second, working injector feeds it";
}

// ---- mid-season splits ----

TEST_F(FeedingReminders, SplitsFireWithinThreeDaysOfTheirDay) {
    struct Case {
        int daysAgo; // the herb guide's second split is 42 days after planting
        bool fires;
    };
    for (const Case& c : {Case{39, true}, Case{45, true}, Case{46, false}, Case{38, false}, Case{42, true}}) {
        db().execute(u"DELETE FROM plantings"_s);
        db().execute(u"DELETE FROM reminders"_s);
        sown(u"b1"_s, u"basil"_s, c.daysAgo, 3);
        run();
        const auto open = openWithPrefix(u"midseason-b1-"_s);
        ASSERT_EQ(open.size(), c.fires ? 1u : 0u) << c.daysAgo;
        if (c.fires) {
            EXPECT_EQ(open.front().notes, u"[midseason-b1-1-2026]"_s);
            EXPECT_EQ(open.front().title, u"Side-dress your 3 Basil"_s);
            EXPECT_EQ(
                open.front().body,
                u"Midseason, leafy herbs only (~40% of annual N). Basil, parsley and cilantro that are cut "
                "often; Mediterranean herbs (thyme, rosemary, sage, oregano) need none.\n\nGeneral "
                "per-category guidance, not crop-specific. Adjust to your soil test and how the plants "
                "look."_s);
        }
    }
    db().execute(u"DELETE FROM reminders"_s);
    db().execute(u"DELETE FROM plantings"_s);
    sown(u"b0"_s, u"basil"_s, 0);
    sown(u"t1"_s, u"tomato"_s, 28);
    run();
    EXPECT_TRUE(openWithPrefix(u"midseason-"_s).empty()) << "offset 0 never fires; tomato has a programme";
}

TEST_F(FeedingReminders, SpringFrostSplitsAreForPerennialsInASeason) {
    crop(u"apple"_s, u"Pawpaw"_s, PlantUse::fruit, true);
    crop(u"bush"_s, u"Groundnut"_s, PlantUse::fruit, false);
    SeasonWindowRepository(db()).save(45.5, -122.6, u"frostBased"_s, u"frostBased"_s, 105, 288, std::nullopt,
                                      u"home"_s);
    // The fruit guide's second split: five weeks after the season opens (15 April).
    at(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    sown(u"pp"_s, u"apple"_s, 400);
    sown(u"gn"_s, u"bush"_s, 400);
    run();
    EXPECT_EQ(openWithPrefix(u"midseason-pp-1-2026"_s).size(), 1u);
    EXPECT_TRUE(openWithPrefix(u"midseason-gn-"_s).empty());
}

// ---- category reminders ----

TEST_F(FeedingReminders, CategoryWindowsIncludeTheirWholeEndDay) {
    crop(u"pear"_s, u"Pawpaw"_s, PlantUse::fruit, true);
    sown(u"f1"_s, u"pear"_s, 400);
    struct Case {
        QDateTime now;
        bool inside;
    };
    const std::vector<Case> cases{{QDateTime(QDate(2026, 2, 28), QTime(23, 59)), false},
                                  {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), true},
                                  {QDateTime(QDate(2026, 3, 31), QTime(8, 0)), true},
                                  {QDateTime(QDate(2026, 3, 31), QTime(23, 59)), true},
                                  {QDateTime(QDate(2026, 4, 1), QTime(0, 0)), false}};
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM reminders"_s);
        at(propertyDateTime(c.now.date(), c.now.time()));
        run();
        const auto open = openWithPrefix(u"cat-fert-fruit-"_s);
        ASSERT_EQ(open.size(), c.inside ? 1u : 0u) << c.now.toString(Qt::ISODate).toStdString();
        if (c.inside) {
            EXPECT_EQ(open.front().notes, u"[cat-fert-fruit-2026]"_s);
            EXPECT_EQ(open.front().title, u"Spring fruit-tree fertilization"_s);
            EXPECT_EQ(open.front().body,
                      u"Time to feed your fruits plantings. Open any plant in this category for per-category "
                      "guidance, or your soil-test-tuned recommendation if you've entered a test."_s);
            EXPECT_EQ(open.front().ruleTemplateId, u"cat-fert-rule-fruit"_s);
        }
    }
    const auto rule = db().ruleTemplates().findById(u"cat-fert-rule-fruit"_s);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->name, u"Fertilize: Fruits"_s);
    EXPECT_EQ(rule->triggerDefinitionJson, u"{\"kind\": \"category_fertilize\", \"category\": \"fruit\"}"_s);
}

TEST_F(FeedingReminders, SouthOfTheEquatorSpringIsInSeptember) {
    setUpGarden({.latitude = -33.9, .longitude = 151.2});
    crop(u"pear"_s, u"Pawpaw"_s, PlantUse::fruit, true);
    sown(u"f1"_s, u"pear"_s, 400);
    at(propertyDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    run();
    EXPECT_TRUE(openWithPrefix(u"cat-fert-fruit-"_s).empty());
    at(propertyDateTime(QDate(2026, 9, 30), QTime(20, 0)));
    run();
    EXPECT_EQ(openWithPrefix(u"cat-fert-fruit-"_s).size(), 1u);
}

TEST_F(FeedingReminders, CategoriesFollowWhatIsGrownAndTheirSwitches) {
    at(propertyDateTime(QDate(2026, 4, 20), QTime(10, 0)));
    sown(u"w"_s, u"wheat"_s, 10);
    plant(u"planned"_s, u"tomato"_s, {.status = PlantingStatus::planned});
    // A template of the herb category's name under another id is used as it is.
    test::addTemplate(db(), {.id = u"mine"_s,
                             .name = u"Fertilize: Herbs & tea"_s,
                             .kind = RuleKind::weatherCondition,
                             .trigger = u"{\"kind\": \"category_fertilize\", \"category\": \"herb\"}"_s});
    sown(u"b"_s, u"basil"_s, 5);
    run();
    EXPECT_EQ(openTitles(u"cat-fert-"_s),
              QStringList({u"Light herb fertilization (most herbs prefer leaner soils)"_s,
                           u"Spring vegetable bed prep + first feed"_s}));
    EXPECT_FALSE(db().ruleTemplates().findById(u"cat-fert-rule-herb"_s));
    EXPECT_EQ(openWithPrefix(u"cat-fert-herb-"_s).front().ruleTemplateId, u"mine"_s);

    db().execute(u"DELETE FROM reminders"_s);
    db().execute(u"UPDATE rule_templates SET is_enabled = 0 WHERE id = 'cat-fert-rule-vegetable'"_s);
    run();
    EXPECT_EQ(openTitles(u"cat-fert-"_s),
              QStringList({u"Light herb fertilization (most herbs prefer leaner soils)"_s}));
}

} // namespace
} // namespace vd
