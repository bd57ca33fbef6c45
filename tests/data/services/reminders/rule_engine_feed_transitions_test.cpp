#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/user_profile_table.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

const QDate kFeedRunDay(2026, 6, 10);

struct FeedBird {
    const char* id;
    PoultryKind kind = PoultryKind::chicken;
    int weeks = 7;
    std::optional<QString> name = std::nullopt;
    std::optional<std::int64_t> group = std::nullopt;
    std::optional<QString> traits = std::nullopt;
    const char* feed = nullptr;
    const char* flock = "f";
};

class FeedTransitions : public test::InEveryZone<test::RuleEngineFixture> {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        setUpGarden({.hasChickens = true});
        db().userProfile().update(UserProfileCompanion{.hasOtherAnimals = true}, {});
        test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("home"));
        test::addProperty(db(), QStringLiteral("away"), -100);
        test::addFlock(db(), QStringLiteral("elsewhere"), QStringLiteral("Others"), QStringLiteral("away"));
    }
    QDateTime weeksAgo(int weeks) const { return QDateTime(kFeedRunDay.addDays(-7 * weeks), QTime(12, 0)); }
    void addBird(const FeedBird& b) {
        db().birds().insert(BirdsCompanion{.id = QString::fromLatin1(b.id),
                                           .flockId = QString::fromLatin1(b.flock),
                                           .name = b.name,
                                           .groupSize = b.group,
                                           .poultryKind = b.kind,
                                           .hatchedDate = weeksAgo(b.weeks),
                                           .acquiredDate = weeksAgo(b.weeks),
                                           .breedingTraitsJson = b.traits});
        if (b.feed)
            db().birdEvents().insert(
                BirdEventsCompanion{.id = QStringLiteral("fe-") + QString::fromLatin1(b.id),
                                    .birdId = QString::fromLatin1(b.id),
                                    .eventType = BirdEventType::feedChanged,
                                    .occurredAt = weeksAgo(b.weeks - 1),
                                    .subject = QString::fromLatin1(b.feed)});
    }
    void addGoat(const char* id, int weeks, std::optional<QString> place = QStringLiteral("home"),
                 LivestockKind kind = LivestockKind::goat) {
        test::addAnimal(db(), {.id = id, .kind = kind, .propertyId = place});
        db().livestock().update(LivestockCompanion{.birthDate = weeksAgo(weeks)},
                                QStringLiteral("\"id\" = ?"), {QString::fromLatin1(id)});
    }
    std::vector<Reminder> feedReminders() {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(QLatin1String("[animal-feed-")))
                out.push_back(std::move(r));
        return out;
    }
    std::vector<Reminder> runToday(QTime time = QTime(9, 0)) {
        at(QDateTime(kFeedRunDay, time));
        run();
        return feedReminders();
    }
};

TEST_P(FeedTransitions, Cases) {
    const struct {
        const char* name;
        std::vector<FeedBird> birds;
        std::vector<QString> titles;
        std::vector<QString> bodyStarts;
    } cases[] = {
        {"a switch due",
         {{.id = "p", .feed = "starter"}},
         {"Time to switch to Grower feed?"},
         {"Your 1 chickens are about 7 weeks — time to switch from Starter feed to Grower feed."}},
        {"nothing logged",
         {{.id = "p"}},
         {"Feed change coming up?"},
         {"Your 1 chickens are about 7 weeks — you may need to switch to Grower feed."}},
        {"nothing logged at 16 weeks",
         {{.id = "p", .weeks = 16}},
         {"Feed change coming up?"},
         {"Your 1 chickens"}},
        {"nothing logged at 17 weeks", {{.id = "p", .weeks = 17}}, {}, {}},
        {"a chick in its first stage",
         {{.id = "p", .weeks = 3}, {.id = "q", .weeks = 3, .feed = "starter"}},
         {},
         {}},
        {"the current feed logged", {{.id = "p", .feed = "grower"}}, {}, {}},
        {"a named bird",
         {{.id = "p", .name = QStringLiteral("Henrietta"), .feed = "starter"}},
         {"Time to switch to Grower feed?"},
         {"Your Henrietta are about 7 weeks"}},
        {"a group of five and more",
         {{.id = "p", .group = 5}, {.id = "q", .group = 7}},
         {"Feed change coming up?"},
         {"Your 12 chickens are about 7 weeks"}},
        {"a stored plan wins",
         {{.id = "p", .weeks = 8, .traits = QStringLiteral(R"({"feedingPlan":"chickenMeat"})")}},
         {"Feed change coming up?"},
         {"Your 1 chickens are about 8 weeks — you may need to switch to Finisher feed."}},
        {"months past 25 weeks",
         {{.id = "p", .weeks = 30, .feed = "grower"}},
         {"Time to switch to Layer feed?"},
         {"Your 1 chickens are about 7 months — time to switch from Grower feed to Layer feed."}},
        {"25 weeks in weeks",
         {{.id = "p", .weeks = 25, .feed = "grower"}},
         {"Time to switch to Layer feed?"},
         {"Your 1 chickens are about 25 weeks"}},
        {"an unknown plan takes the default",
         {{.id = "p", .traits = QStringLiteral(R"({"feedingPlan":"llamaMix"})")}},
         {"Feed change coming up?"},
         {"Your 1 chickens are about 7 weeks — you may need to switch to Grower feed."}},
        {"traits that are not JSON",
         {{.id = "p", .traits = QStringLiteral("{oops")}},
         {"Feed change coming up?"},
         {""}},
        {"guinea fowl have no default", {{.id = "p", .kind = PoultryKind::guineaFowl}}, {}, {}},
        {"another place's flock", {{.id = "p", .flock = "elsewhere"}}, {}, {}},
        // Two species of one flock: two reminders (their keys name the species).
        {"chickens and ducklings",
         {{.id = "p", .weeks = 7}, {.id = "d", .kind = PoultryKind::duck, .weeks = 3}},
         {"Feed change coming up?", "Feed change coming up?"},
         {"Your 1 chickens", "Your 1 ducks are about 3 weeks"}},
    };
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM bird_events"));
        db().execute(QStringLiteral("DELETE FROM birds"));
        db().execute(QStringLiteral("DELETE FROM reminders"));
        for (const FeedBird& b : c.birds)
            addBird(b);
        const auto made = runToday();
        ASSERT_EQ(made.size(), c.titles.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].title, c.titles[i]) << c.name;
            EXPECT_TRUE(made[i].body->startsWith(c.bodyStarts[i]))
                << c.name << ": " << made[i].body->toStdString();
            EXPECT_EQ(made[i].targetType, EntityType::flock);
        }
    }
}

TEST_P(FeedTransitions, OneReminderAWeekTheWarningAndTheSource) {
    addBird({.id = "p", .weeks = 19, .feed = "grower"});
    auto made = runToday();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].title, QStringLiteral("Time to switch to Layer feed?"));
    EXPECT_TRUE(
        made[0].body->contains(QStringLiteral("\n\n\u26A0\uFE0F Do NOT feed layer feed before ~18 weeks")));
    EXPECT_TRUE(made[0].body->contains(QStringLiteral("Source: eXtension, ")));
    EXPECT_TRUE(
        made[0].body->endsWith(QStringLiteral("\nhttps://poultry.extension.org/articles/feeds-and-feeding-of-"
                                              "poultry/feeding-chickens-for-egg-production-in-small-and-"
                                              "backyard-flocks/")));
    const QString week = QStringLiteral("w%1").arg(QDate(2020, 1, 1).daysTo(kFeedRunDay) / 7);
    EXPECT_EQ(made[0].notes, QStringLiteral("[animal-feed-f-chicken-layer-A-%1]").arg(week));
    EXPECT_EQ(runToday(QTime(18, 0)).size(), 1u) << "a second run that day adds nothing";
    at(QDateTime(kFeedRunDay.addDays(7), QTime(9, 0)));
    run();
    const auto next = feedReminders();
    ASSERT_EQ(next.size(), 1u) << "the new week's reminder retires the old";
    EXPECT_NE(next[0].id, made[0].id);
}

TEST_P(FeedTransitions, LivestockByKindOfThePlace) {
    addGoat("g1", 9);
    addGoat("g2", 10, std::nullopt);
    addGoat("away", 9, QStringLiteral("away"));
    addGoat("pig", 30, QStringLiteral("home"), LivestockKind::pig);
    db().livestockEvents().insert(LivestockEventsCompanion{.id = QStringLiteral("pig-feed"),
                                                           .livestockId = QStringLiteral("pig"),
                                                           .eventType = LivestockEventType::feedChanged,
                                                           .occurredAt = weeksAgo(20),
                                                           .subject = QStringLiteral("grower")});
    const auto made = runToday();
    ASSERT_EQ(made.size(), 1u) << "a pig of 30 weeks is never nudged to the weight-based finisher";
    EXPECT_EQ(made[0].title, QStringLiteral("Feed change coming up?"));
    EXPECT_TRUE(made[0].body->startsWith(
        QStringLiteral("Your 2 goats are about 9 weeks — you may need to switch to Developer feed.")))
        << made[0].body->toStdString();
    EXPECT_EQ(made[0].targetType, EntityType::livestock);
    EXPECT_EQ(made[0].targetId, QStringLiteral("g1"));
}

// A bird or an animal this build cannot read is left out; those after it are still weighed, each by
// its own newest feed.
TEST_P(FeedTransitions, AnUnreadableBirdOrAnimalIsSkipped) {
    addBird({.id = "odd", .weeks = 19, .feed = "grower"});
    addBird({.id = "p", .weeks = 19, .feed = "grower"});
    db().execute(QStringLiteral("UPDATE birds SET poultry_kind = 'emu' WHERE id = 'odd'"));
    addGoat("strange", 9);
    addGoat("g1", 9);
    db().execute(QStringLiteral("UPDATE livestock SET kind = 'llama-ish' WHERE id = 'strange'"));
    const auto made = runToday();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].title, QStringLiteral("Time to switch to Layer feed?"));
    EXPECT_TRUE(made[0].body->startsWith(QStringLiteral("Your 1 "))) << made[0].body->toStdString();
    EXPECT_EQ(made[1].targetId, QStringLiteral("g1"));
    EXPECT_TRUE(made[1].body->startsWith(QStringLiteral("Your 1 goats"))) << made[1].body->toStdString();
}

TEST_P(FeedTransitions, NothingWithoutAnimalsInTheProfile) {
    addBird({.id = "p"});
    db().userProfile().update(UserProfileCompanion{.hasChickens = false, .hasOtherAnimals = false}, {});
    EXPECT_TRUE(runToday().empty());
}

VD_IN_EVERY_ZONE(FeedTransitions);

} // namespace
} // namespace vd
