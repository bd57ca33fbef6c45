#include "data/repositories/active_property_repository.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

using test::TemplateSpec;

const QDateTime kIntervalNow(QDate(2026, 6, 15), QTime(10, 0));

class IntervalRules : public test::RuleEngineFixture {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(kIntervalNow);
    }
    void inspectionRule(const char* trigger = R"({"kind":"interval","since":"last_inspection","days":7})") {
        test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("inspect"),
                                             .name = QStringLiteral("Hive inspection due"),
                                             .kind = RuleKind::inspectionDue,
                                             .trigger = QString::fromLatin1(trigger)});
    }
    void eggRule() {
        test::addTemplate(
            db(), TemplateSpec{.id = QStringLiteral("eggs"),
                               .name = QStringLiteral("Daily egg log"),
                               .kind = RuleKind::productionDue,
                               .trigger = QStringLiteral(R"({"kind":"interval","since":"last_egg_log"})"),
                               .description = QStringLiteral("Count today's eggs.")});
    }
    std::optional<Reminder> bundle(const char* templateId) {
        const auto rows =
            test::remindersKeyed(db(), QStringLiteral("interval-bundle-") + QString::fromLatin1(templateId));
        return rows.empty() ? std::nullopt : std::optional(rows.back());
    }
};

TEST_F(IntervalRules, HivesDueForInspectionShareOneBundle) {
    inspectionRule();
    test::addHive(db(), QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("b"), QStringLiteral("B"), std::nullopt); // no place: every place's
    test::addHive(db(), QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("home"),
                  HiveStatus::archived);
    test::addProperty(db(), QStringLiteral("farm"));
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("f"), QStringLiteral("F"), QStringLiteral("farm"));
    test::addInspection(db(), QStringLiteral("i1"), QStringLiteral("a"), kIntervalNow.addDays(-3));
    test::addInspection(db(), QStringLiteral("i2"), QStringLiteral("b"), kIntervalNow.addDays(-10));
    test::addInspection(db(), QStringLiteral("i3"), QStringLiteral("b"), kIntervalNow.addDays(-8));

    EXPECT_EQ(run().created, 1);
    auto r = bundle("inspect");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, QStringLiteral("Hive inspection due"));
    EXPECT_EQ(r->body, QStringLiteral("2 hives need inspection: B, C"));
    EXPECT_EQ(r->targetType, EntityType::hive);
    EXPECT_EQ(r->targetId, std::nullopt);
    EXPECT_EQ(r->propertyId, QStringLiteral("home"));

    // B inspected exactly 7 days ago to the second is no longer due: only C is listed, in place.
    test::addInspection(db(), QStringLiteral("i4"), QStringLiteral("b"), kIntervalNow.addDays(-7));
    EXPECT_EQ(run().created, 0);
    r = bundle("inspect");
    EXPECT_EQ(r->body, QStringLiteral("C"));
    EXPECT_EQ(r->updatedAt, kIntervalNow);

    // All inspected: the bundle is dismissed, and a hive falling due does not bring it back
    // before the cooldown has passed.
    test::addInspection(db(), QStringLiteral("i5"), QStringLiteral("c"), kIntervalNow);
    run();
    EXPECT_EQ(bundle("inspect")->status, ReminderStatus::dismissed);
    at(kIntervalNow.addDays(2));
    test::addHive(db(), QStringLiteral("d"), QStringLiteral("D"), QStringLiteral("home"));
    EXPECT_EQ(run().created, 0);
    at(kIntervalNow.addDays(7));
    EXPECT_EQ(run().created, 0);
    at(kIntervalNow.addDays(7).addSecs(1));
    EXPECT_EQ(run().created, 1);
}

TEST_F(IntervalRules, ActiveMonthsSilenceTheTemplateElsewhere) {
    inspectionRule(R"({"kind":"interval","since":"last_inspection","active_months":[3,4,5]})");
    test::addHive(db(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
    at(QDateTime(QDate(2026, 5, 31), QTime(10, 0)));
    EXPECT_EQ(run().created, 1);
    // June: an open bundle is neither updated nor dismissed.
    test::addInspection(db(), QStringLiteral("i"), QStringLiteral("a"), Clock::now());
    at(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    run();
    const auto r = bundle("inspect");
    EXPECT_EQ(r->status, ReminderStatus::fired); // shown at once: 08:00 had passed
    EXPECT_EQ(r->body, QStringLiteral("A"));
}

// The shipped pair of hive templates: every ten days through the northern season, a monthly
// outside check through the northern winter. South of the equator the two change places.
TEST_F(IntervalRules, HiveCadenceFollowsThePlacesHemisphere) {
    struct Case {
        std::optional<double> latitude;
        QDate day;
        const char* firing;
    };
    const Case cases[] = {
        {45.0, QDate(2026, 6, 15), "season"},         {45.0, QDate(2026, 1, 15), "winter"},
        {-34.9, QDate(2026, 6, 15), "winter"},        {-34.9, QDate(2026, 1, 15), "season"},
        {-34.9, QDate(2026, 9, 15), "season"},        // March north: the southern spring
        {std::nullopt, QDate(2026, 6, 15), "season"}, // no place: northern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.day.toString(Qt::ISODate) + QStringLiteral(" at ") +
                      (c.latitude ? QString::number(*c.latitude) : QStringLiteral("none")))
                         .toStdString());
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM rule_templates"));
        setUpGarden({.latitude = c.latitude, .longitude = c.latitude ? std::optional(150.0) : std::nullopt});
        at(QDateTime(c.day, QTime(10, 0)));
        test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("season"),
                                             .name = QStringLiteral("Hive inspection due"),
                                             .kind = RuleKind::inspectionDue,
                                             .trigger = QStringLiteral(
                                                 R"({"kind":"interval","since":"last_inspection","days":10,)"
                                                 R"("active_months":[3,4,5,6,7,8,9,10]})")});
        test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("winter"),
                                             .name = QStringLiteral("Winter hive check"),
                                             .kind = RuleKind::inspectionDue,
                                             .trigger = QStringLiteral(
                                                 R"({"kind":"interval","since":"last_inspection","days":30,)"
                                                 R"("active_months":[11,12,1,2]})")});
        if (!db().hives().findById(QStringLiteral("a")))
            test::addHive(db(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
        EXPECT_EQ(run().created, 1);
        EXPECT_TRUE(bundle(c.firing));
    }
}

TEST_F(IntervalRules, EggLogsAreDueAtEightInTheEvening) {
    eggRule();
    test::addFlock(db(), QStringLiteral("y"), QStringLiteral("Yard"), QStringLiteral("home"));
    test::addFlock(db(), QStringLiteral("c"), QStringLiteral("Coop"), QStringLiteral("home"));
    test::addEggLog(db(), QStringLiteral("old"), QStringLiteral("c"), kIntervalNow.addDays(-1));
    EXPECT_EQ(run().created, 1);
    auto r = bundle("eggs");
    EXPECT_EQ(r->body, QStringLiteral("2 flocks not logged today: Coop, Yard"));
    EXPECT_EQ(r->scheduledFor, QDateTime(kIntervalNow.date(), QTime(20, 0)));
    EXPECT_EQ(r->status, ReminderStatus::pending);

    test::addEggLog(db(), QStringLiteral("y1"), QStringLiteral("y"),
                    QDateTime(kIntervalNow.date(), QTime(0, 0)));
    run();
    EXPECT_EQ(bundle("eggs")->body, QStringLiteral("Count today's eggs."));
    test::addEggLog(db(), QStringLiteral("c1"), QStringLiteral("c"),
                    QDateTime(kIntervalNow.date(), QTime(7, 0)));
    run();
    EXPECT_EQ(bundle("eggs")->status, ReminderStatus::dismissed);

    // The next evening, after 20:00: made and shown at once.
    at(QDateTime(kIntervalNow.date().addDays(1), QTime(21, 0)));
    EXPECT_EQ(run().created, 1);
    EXPECT_EQ(bundle("eggs")->status, ReminderStatus::fired);
}

TEST_F(IntervalRules, PerHiveRemindersGiveWayToTheBundle) {
    inspectionRule();
    test::addHive(db(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
    test::addReminder(db(), {.id = QStringLiteral("old"),
                             .notes = QStringLiteral("[interval-inspect-a]"),
                             .ruleTemplateId = QStringLiteral("inspect"),
                             .targetType = EntityType::hive,
                             .targetId = QStringLiteral("a")});
    EXPECT_EQ(run().created, 1);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("old"))->status, ReminderStatus::dismissed);
}

TEST_F(IntervalRules, WrongTriggersDoNothingOrAreSkipped) {
    test::addTemplate(
        db(), TemplateSpec{.id = QStringLiteral("w"),
                           .name = QStringLiteral("Weather kind"),
                           .kind = RuleKind::interval,
                           .trigger = QStringLiteral(R"({"kind":"weather","since":"last_inspection"})")});
    test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("d"),
                                         .name = QStringLiteral("Fraction"),
                                         .kind = RuleKind::interval,
                                         .trigger = QStringLiteral(
                                             R"({"kind":"interval","since":"last_inspection","days":7.5})")});
    test::addTemplate(
        db(), TemplateSpec{.id = QStringLiteral("m"),
                           .name = QStringLiteral("Months"),
                           .kind = RuleKind::interval,
                           .trigger = QStringLiteral(
                               R"({"kind":"interval","since":"last_inspection","active_months":"spring"})")});
    test::addHive(db(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
    inspectionRule();
    const auto report = run();
    EXPECT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.created, 1); // the good template still ran
}

} // namespace
} // namespace vd
