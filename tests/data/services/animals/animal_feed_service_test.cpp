#include "data/services/animals/animal_feed_service.h"

#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_events_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kFeedNow(QDate(2026, 5, 10), QTime(15, 0));

class AnimalFeed : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("farm"));
        addProperty(db(), QStringLiteral("other"), -10);
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("farm"));
        for (const char* id : {"b1", "b2", "b3"})
            addBird(db(), QString::fromLatin1(id), QStringLiteral("f"));
    }
    GardenDatabase& db() { return temp.db(); }
    void birdFeed(const char* bird, const char* feed, const QDateTime& at) {
        db().birdEvents().insert(BirdEventsCompanion{.id = QStringLiteral("e%1").arg(++m_rows),
                                                     .birdId = QString::fromLatin1(bird),
                                                     .eventType = BirdEventType::feedChanged,
                                                     .occurredAt = at,
                                                     .subject = QString::fromLatin1(feed)});
    }
    std::optional<QString> traits(const char* bird) {
        return db().birds().findById(QString::fromLatin1(bird))->breedingTraitsJson;
    }
    void setTraits(const char* bird, const std::optional<QString>& json) {
        db().birds().update(BirdsCompanion{.breedingTraitsJson = json}, QStringLiteral("\"id\" = ?"),
                            {QString::fromLatin1(bird)});
    }

    TempDatabase temp;
    ScopedClock clock{kFeedNow};
    int m_rows = 0;
};

TEST_F(AnimalFeed, TheLaterChangeIsTheCurrentFeedInAnyInsertOrder) {
    AnimalFeedService feeds(db());
    EXPECT_FALSE(feeds.currentFeed(FeedDomain::bird, QStringLiteral("b1")));
    birdFeed("b1", "layer", kFeedNow.addDays(-1));
    birdFeed("b1", "grower", kFeedNow.addDays(-5));
    birdFeed("b2", "grower", kFeedNow.addDays(-5));
    birdFeed("b2", "layer", kFeedNow.addDays(-1));
    birdFeed("b3", "grower", kFeedNow.addDays(-5));
    birdFeed("b3", "", kFeedNow.addDays(-1));
    EXPECT_EQ(feeds.currentFeed(FeedDomain::bird, QStringLiteral("b1")), QStringLiteral("layer"));
    EXPECT_EQ(feeds.currentFeed(FeedDomain::bird, QStringLiteral("b2")), QStringLiteral("layer"));
    EXPECT_FALSE(feeds.currentFeed(FeedDomain::bird, QStringLiteral("b3"))) << "an empty subject is no feed";
    const auto many = feeds.currentFeeds(FeedDomain::bird,
                                         {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")});
    EXPECT_EQ(many.size(), 2);
    EXPECT_EQ(many.value(QStringLiteral("b2")), QStringLiteral("layer"));
}

TEST_F(AnimalFeed, OneChangeForSeveralAnimalsIsOneTransaction) {
    AnimalFeedService feeds(db());
    EXPECT_EQ(feeds.logFeedChange(FeedDomain::bird,
                                  {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")},
                                  QStringLiteral("grower"), kFeedNow, QStringLiteral("   ")),
              3);
    const auto rows = db().birdEvents().all();
    ASSERT_EQ(rows.size(), 3u);
    for (const BirdEvent& e : rows) {
        EXPECT_EQ(e.subject, QStringLiteral("grower"));
        EXPECT_EQ(e.occurredAt, kFeedNow);
        EXPECT_FALSE(e.notes) << "blank notes are null";
    }
    db().execute(
        QStringLiteral("CREATE TRIGGER refuse_b3 BEFORE INSERT ON bird_events WHEN NEW.bird_id = 'b3' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(feeds.logFeedChange(FeedDomain::bird, {QStringLiteral("b1"), QStringLiteral("b3")},
                                         QStringLiteral("layer"), kFeedNow, std::nullopt));
    EXPECT_EQ(db().birdEvents().all().size(), 3u) << "nothing of the failed change stays";
    EXPECT_ANY_THROW(feeds.logFeedChange(FeedDomain::bird, {QStringLiteral("b1")}, QStringLiteral("hay"),
                                         kFeedNow, std::nullopt));
}

TEST_F(AnimalFeed, ADietLogsEachChangeAndStoresTheProgrammeItPointsTo) {
    setTraits("b1", QStringLiteral(R"({"combType":"pea"})"));
    setTraits("b3", QStringLiteral("not json"));
    AnimalFeedService feeds(db());
    const auto outcome = feeds.applyDiet(FeedDomain::bird,
                                         {{QStringLiteral("b1"), QStringLiteral("grower")},
                                          {QStringLiteral("b2"), QStringLiteral("layer")},
                                          {QStringLiteral("b3"), QStringLiteral("grower")}},
                                         kFeedNow);
    EXPECT_EQ(outcome.changed, 3);
    EXPECT_EQ(outcome.plansSet, 1);
    EXPECT_EQ(outcome.unreadableTraits, QStringList{QStringLiteral("b3")});
    EXPECT_EQ(traits("b1"), QStringLiteral(R"({"combType":"pea","feedingPlan":"chickenLayer3Stage"})"));
    EXPECT_FALSE(traits("b2")) << "layer points to several programmes";
    EXPECT_EQ(traits("b3"), QStringLiteral("not json")) << "unreadable traits are kept";
    EXPECT_EQ(db().birdEvents().all().size(), 3u);
    EXPECT_EQ(feeds.currentFeed(FeedDomain::bird, QStringLiteral("b3")), QStringLiteral("grower"));
}

TEST_F(AnimalFeed, TheDietRowsAreTheOnesTheListsShow) {
    addAnimal(db(), {.id = "g1", .propertyId = QStringLiteral("farm"), .name = QStringLiteral("Clover")});
    addAnimal(db(), {.id = "g2",
                     .propertyId = QStringLiteral("farm"),
                     .groupSize = 5,
                     .groupLabel = QStringLiteral("Kids 2026")});
    addAnimal(db(), {.id = "g3"});
    addAnimal(db(), {.id = "away", .propertyId = QStringLiteral("other")});
    addAnimal(db(), {.id = "sheep", .kind = LivestockKind::sheep, .propertyId = QStringLiteral("farm")});
    addAnimal(db(),
              {.id = "sold", .propertyId = QStringLiteral("farm"), .status = LivestockStatus::archived});
    addAnimalEvent(db(),
                   {.id = "f1", .animal = "g1", .type = LivestockEventType::feedChanged, .at = kFeedNow});
    db().livestockEvents().update(LivestockEventsCompanion{.subject = QStringLiteral("creep")},
                                  QStringLiteral("\"id\" = 'f1'"));
    const auto rows = AnimalFeedService(db()).dietAnimals(FeedDomain::livestock, {}, LivestockKind::goat,
                                                          QStringLiteral("farm"));
    QStringList ids;
    for (const DietAnimal& row : rows)
        ids << row.id;
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3")}));
    for (const DietAnimal& row : rows) {
        if (row.id == QStringLiteral("g1")) {
            EXPECT_EQ(row.label, QStringLiteral("Clover"));
            EXPECT_EQ(row.currentFeed, QStringLiteral("creep"));
        } else if (row.id == QStringLiteral("g2")) {
            EXPECT_EQ(row.label, QStringLiteral("Kids 2026"));
            EXPECT_EQ(row.headcount, 5);
        } else {
            EXPECT_FALSE(row.label) << "the kind's label";
        }
    }
    const auto birds = AnimalFeedService(db()).dietAnimals(FeedDomain::bird, QStringLiteral("f"),
                                                           LivestockKind::other, std::nullopt);
    ASSERT_EQ(birds.size(), 3u);
    EXPECT_EQ(birds[0].headcount, 1) << "a null group size counts 1";
}

} // namespace
} // namespace vd
