#include "data/db/connection.h"
#include "data/tables/compost_bins_table.h"
#include "data/tables/compost_events_table.h"
#include "support/local_zone.h"
#include "support/rule_engine_fixture.h"

#include <QStringList>
#include <sqlite3.h>

namespace vd {
namespace {

struct CompostEventAt {
    CompostEventType type;
    int daysAgo;
};

struct CompostCase {
    const char* name;
    CompostMethod method;
    int startedDaysAgo;
    std::vector<CompostEventAt> events;
    // The open compost reminders after one run, by key prefix in the order made.
    QStringList expected;
    const char* property = "home";
};

const QDateTime kCompostNow(QDate(2026, 3, 29), QTime(10, 0)); // Berlin's clocks changed at 02:00

class CompostReminders : public test::InEveryZone<test::RuleEngineFixture> {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(kCompostNow);
    }
    void bin(const QString& id, CompostMethod method, int startedDaysAgo,
             std::optional<QString> property = QStringLiteral("home"), const char* name = "Pile") {
        db().compostBins().insert(CompostBinsCompanion{.id = id,
                                                       .userProfileId = QStringLiteral("me"),
                                                       .name = QString::fromLatin1(name),
                                                       .method = method,
                                                       .startedAt = kCompostNow.addDays(-startedDaysAgo),
                                                       .propertyId = property});
    }
    void event(const QString& binId, CompostEventType type, int daysAgo) {
        db().compostEvents().insert(
            CompostEventsCompanion{.id = binId + enumName(type) + QString::number(daysAgo),
                                   .binId = binId,
                                   .type = type,
                                   .occurredAt = kCompostNow.addDays(-daysAgo)});
    }
    std::vector<Reminder> compostReminders() {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(QLatin1String("[compost-")))
                out.push_back(std::move(r));
        return out;
    }
    QStringList keys() {
        QStringList out;
        for (const Reminder& r : compostReminders())
            out << r.notes->mid(1, r.notes->size() - 2);
        return out;
    }
};

TEST_P(CompostReminders, EachMethodAsksForItsWorkWhenItsLastEventIsOldEnough) {
    using E = CompostEventType;
    using M = CompostMethod;
    const std::vector<CompostCase> cases{
        {"hot pile started 5 days ago", M::hotPile, 5, {}, {"compost-turn-b", "compost-temp-b"}},
        {"hot pile just checked", M::hotPile, 5, {{E::turned, 1}, {E::temperatureCheck, 2}}, {}},
        {"worm bin watered 6 days ago", M::vermicompost, 40, {{E::watered, 6}}, {}},
        {"worm bin watered 7 days ago", M::vermicompost, 40, {{E::watered, 7}}, {"compost-moisture-b"}},
        {"tumbler turned 2 days ago", M::tumbler, 5, {{E::turned, 2}, {E::watered, 1}}, {}},
        {"tumbler turned 3 days ago", M::tumbler, 5, {{E::turned, 3}, {E::watered, 1}}, {"compost-turn-b"}},
        {"an event before the start", M::standardPile, 9, {{E::turned, 40}, {E::watered, 40}}, {}},
        {"standard pile at 10 days", M::standardPile, 10, {}, {"compost-turn-b", "compost-moisture-b"}},
        {"slow pile at 29 days", M::coldPile, 29, {}, {}},
        {"slow pile at 30 days", M::coldPile, 30, {}, {"compost-turn-b", "compost-moisture-b"}},
        {"another place's bin", M::hotPile, 30, {}, {}, "away"},
        {"a bin of no place", M::tumbler, 3, {{E::watered, 0}}, {"compost-turn-b"}, nullptr},
    };
    test::addProperty(db(), QStringLiteral("away"), 50);
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    for (const CompostCase& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM compost_bins"));
        bin(QStringLiteral("b"), c.method, c.startedDaysAgo,
            c.property ? std::optional<QString>(QString::fromLatin1(c.property)) : std::nullopt);
        for (const CompostEventAt& e : c.events)
            event(QStringLiteral("b"), e.type, e.daysAgo);
        run();
        EXPECT_EQ(keys(), c.expected);
    }
}

TEST_P(CompostReminders, TextsTargetAndSecondRun) {
    bin(QStringLiteral("hot"), CompostMethod::hotPile, 5, QStringLiteral("home"), "Big heap");
    run();
    const std::vector<Reminder> made = compostReminders();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].title, QStringLiteral("Turn the Big heap"));
    EXPECT_EQ(made[0].body,
              QStringLiteral("Last turn 5 days ago. A hot pile typically gets turned every 5 days."));
    EXPECT_EQ(made[0].targetId, QStringLiteral("hot"));
    EXPECT_EQ(made[0].targetType, std::nullopt);
    EXPECT_EQ(made[0].ruleTemplateId, std::nullopt);
    EXPECT_EQ(made[0].scheduledFor, QDateTime(kCompostNow.date(), QTime(8, 0)));
    EXPECT_EQ(made[1].title, QStringLiteral("Take temperature in Big heap"));
    EXPECT_EQ(made[1].body,
              QStringLiteral("Target 130–160 °F. Drop below 100 = stalled (turn it). Above 160 = too "
                             "hot (turn + add browns)."));

    run();
    EXPECT_EQ(compostReminders().size(), 2u);
}

int onCompostCommit(void* commits) {
    ++*static_cast<int*>(commits);
    return 0;
}

// However many bins are due, their reminders share the compost step's one commit.
TEST_P(CompostReminders, TheBinsRemindersAreCommittedTogether) {
    run(); // what a first run writes once
    const auto commitsOfARun = [&] {
        int commits = 0;
        sqlite3* handle = db().connection()->handle();
        sqlite3_commit_hook(handle, &onCompostCommit, &commits);
        run();
        sqlite3_commit_hook(handle, nullptr, nullptr);
        return commits;
    };
    const int withoutBins = commitsOfARun();
    for (const QString& id : {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")})
        bin(id, CompostMethod::hotPile, 5);
    EXPECT_EQ(commitsOfARun(), withoutBins);
    EXPECT_EQ(compostReminders().size(), 6u);
}

TEST_P(CompostReminders, MetricUnitsChangeOnlyTheTemperatureText) {
    setUpGarden({.units = Units::metric});
    bin(QStringLiteral("hot"), CompostMethod::hotPile, 7, QStringLiteral("home"), "Heap");
    run();
    const std::vector<Reminder> made = compostReminders();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].body,
              QStringLiteral("Last turn 7 days ago. A hot pile typically gets turned every 5 days."));
    EXPECT_EQ(made[1].title, QStringLiteral("Check moisture in Heap"));
    EXPECT_EQ(
        made[1].body,
        QStringLiteral("Should feel like a wrung-out sponge. Add water if dry, extra browns if soggy."));
    EXPECT_EQ(made[2].body,
              QStringLiteral("Target 54–71 °C. Drop below 38 = stalled (turn it). Above 71 = too hot "
                             "(turn + add browns)."));
}

// A row this build cannot read is left out; the bins after it still get their reminders.
TEST_P(CompostReminders, AnUnreadableBinIsSkipped) {
    bin(QStringLiteral("odd"), CompostMethod::tumbler, 10);
    bin(QStringLiteral("ok"), CompostMethod::tumbler, 10);
    db().execute(QStringLiteral("UPDATE compost_bins SET method = 'bokashi' WHERE id = 'odd'"));
    const RuleEngineReport report = run();
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(keys(), (QStringList{"compost-turn-ok", "compost-moisture-ok"}));
}

// Completing a turn logs it, and the next reminder comes a turn interval later.
TEST_P(CompostReminders, ATurnLoggedResetsTheSchedule) {
    bin(QStringLiteral("t"), CompostMethod::tumbler, 3);
    event(QStringLiteral("t"), CompostEventType::watered, 0);
    run();
    ASSERT_EQ(keys(), QStringList{"compost-turn-t"});
    db().execute(QStringLiteral("UPDATE reminders SET status = 'completed', completed_at = ?"),
                 {std::int64_t{kCompostNow.toSecsSinceEpoch()}});
    event(QStringLiteral("t"), CompostEventType::turned, 0);
    at(kCompostNow.addDays(2));
    run();
    EXPECT_TRUE(keys().isEmpty());
    // Past the cooldown of the completed one.
    at(kCompostNow.addDays(3).addSecs(3600));
    run();
    EXPECT_EQ(keys(), QStringList{"compost-turn-t"});
}

VD_IN_EVERY_ZONE(CompostReminders);

} // namespace
} // namespace vd
