/*
 * Checks the service behind choosing a crop and variety: listing them, judging a typed variety
 * name, recalling the last rating and adding a crop. Reads answer with empty lists or empty
 * optionals for an unknown crop. Adding answers with a result that holds either the stored crop or
 * an error text, so a database failure reaches the caller as a value and not as an exception. The
 * failure tests provoke this in three ways, with a used id, an aborting trigger and a connection
 * that refuses writes, and then check that the crops table is unchanged.
 */
#include "data/services/plants/crop_pick_service.h"

#include "platform/clock.h"
#include "support/change_recorder.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CropPickServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored against the alphabet, Tomato before Bean and Sungold before Brandywine, so the
        // lists come out by name only if the service sorts them. addPlantCrop also gives a crop
        // its unspecified default variety, which is why Tomato has three.
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(), {.id = QStringLiteral("bea"), .name = QStringLiteral("Bean")});
        addPlantVariety(db(), QStringLiteral("tom-sun"), QStringLiteral("tom"), QStringLiteral("Sungold"));
        addPlantVariety(db(), QStringLiteral("tom-bra"), QStringLiteral("tom"), QStringLiteral("Brandywine"));
    }
    GardenDatabase& db() { return temp.db(); }
    // The counter belongs to the fixture, so a new service goes on where the last one stopped and
    // two adds in one test do not clash on the primary key.
    CropPickService service() {
        return CropPickService(db(), [this] { return QStringLiteral("uuid-%1").arg(++uuids); });
    }
    static QStringList namesOf(const auto& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.name;
        return out;
    }
    // Takes two writes: the row is made first and the rating set by an update on its id. All these
    // plantings are of Sungold, so they compete for one variety's last rating.
    void addRated(const QString& id, const QDateTime& started, std::optional<PerformanceRating> rating) {
        addPlantRow(db(), {.id = id, .varietyId = QStringLiteral("tom-sun"), .started = started});
        db().plantings().update(PlantingsCompanion{.performanceRating = rating}, QStringLiteral("id = ?"),
                                {id});
    }
    // A database that refuses every new crop, as a full disk or a read-only file would.
    void refuseCropInserts() {
        // A temporary trigger belongs to this connection and lasts until it closes, so calls that
        // should succeed have to come before it. Its text, refused, is what the error message is
        // searched for.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON crops BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"));
    }
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    int uuids = 0;
};

TEST_F(CropPickServiceTest, CropsAndVarietiesComeByName) {
    EXPECT_EQ(namesOf(service().allCrops()), (QStringList{QStringLiteral("Bean"), QStringLiteral("Tomato")}));
    EXPECT_EQ(namesOf(service().varietiesOf(QStringLiteral("tom"))),
              (QStringList{QStringLiteral("Brandywine"), QStringLiteral("Sungold"),
                           QStringLiteral("Unspecified")}));
    EXPECT_TRUE(service().varietiesOf(QStringLiteral("missing")).empty());
    EXPECT_EQ(service().defaultVariety(QStringLiteral("tom"))->id, QStringLiteral("tom-unspec"));
    EXPECT_FALSE(service().defaultVariety(QStringLiteral("missing")));
    EXPECT_TRUE(CropPickService::cropTables().contains(QStringLiteral("crops")));
}

TEST_F(CropPickServiceTest, LastRatingIsTheNewestRatedOfTheLastTenPlantings) {
    EXPECT_FALSE(service().lastRating(QStringLiteral("tom-sun")));
    addRated(QStringLiteral("old"), day(2020, 5, 1), PerformanceRating::poor);
    addRated(QStringLiteral("mid"), day(2022, 5, 1), PerformanceRating::good);
    addRated(QStringLiteral("new"), day(2024, 5, 1), std::nullopt);
    // The 2024 planting is the newest but has no rating, so the answer passes over it to good from
    // 2022. Poor from 2020 is older and loses.
    EXPECT_EQ(service().lastRating(QStringLiteral("tom-sun")), PerformanceRating::good);
    // Ten newer unrated plantings push the rated ones out of reach.
    for (int i = 0; i < 10; ++i)
        addRated(QStringLiteral("n%1").arg(i), day(2025, 1, 1 + i), std::nullopt);
    // Thirteen plantings exist now. The ten newest are those of January 2025, all unrated, so the
    // search ends before it gets to 2022.
    EXPECT_FALSE(service().lastRating(QStringLiteral("tom-sun")));
}

// The same name is recognised despite spaces and case, and then no near duplicate is reported.
// Sungolde, one letter longer, is a near duplicate but not the same name. A name far from both
// gives neither.
TEST_F(CropPickServiceTest, TypedVarietyNames) {
    struct Case {
        const char* typed;
        std::optional<QString> sameName;
        std::optional<QString> nearDuplicate;
    };
    for (const auto& c : std::vector<Case>{{"  sungold ", QStringLiteral("tom-sun"), std::nullopt},
                                           {"Sungolde", std::nullopt, QStringLiteral("tom-sun")},
                                           {"Cherokee Purple", std::nullopt, std::nullopt}}) {
        const auto match = service().matchTypedVariety(QStringLiteral("tom"), QString::fromUtf8(c.typed));
        EXPECT_EQ(match.sameNameId, c.sameName) << c.typed;
        // The near duplicate carries a whole variety, so it is reduced to its id, or to an empty
        // optional, to compare with the table.
        EXPECT_EQ(match.nearDuplicate ? std::optional<QString>(match.nearDuplicate->variety.id)
                                      : std::nullopt,
                  c.nearDuplicate)
            << c.typed;
    }
}

TEST_F(CropPickServiceTest, AddUserCropStoresTheRowAndAnswersIt) {
    // Has to exist before the add, so that the change is seen.
    ChangeRecorder changes(db());
    const auto added = service().addUserCrop({.name = QStringLiteral("Okra"),
                                              .latinName = QStringLiteral("Abelmoschus esculentus"),
                                              .plantUse = PlantUse::vegetable,
                                              .isPerennial = true});
    ASSERT_TRUE(added.ok());
    EXPECT_TRUE(added.error.isEmpty());
    EXPECT_EQ(added.crop->id, QStringLiteral("uuid-1"));
    // The answer must equal the row read back from the table, not just repeat the input.
    EXPECT_EQ(*added.crop, *db().crops().findById(QStringLiteral("uuid-1")));
    EXPECT_EQ(added.crop->name, QStringLiteral("Okra"));
    EXPECT_EQ(added.crop->latinName, QStringLiteral("Abelmoschus esculentus"));
    EXPECT_TRUE(added.crop->isPerennial);
    EXPECT_EQ(added.crop->source, SourceKind::user);
    EXPECT_EQ(added.crop->createdAt, Clock::now());
    EXPECT_EQ(added.crop->updatedAt, Clock::now());
    EXPECT_TRUE(changes.take().contains(QStringLiteral("crops")));
}

TEST_F(CropPickServiceTest, AnIdentifiedCropIsNamedByItsCommonNameElseItsScientificOne) {
    struct Case {
        std::optional<QString> common;
        QString name;
    };
    for (const auto& c : std::vector<Case>{{QStringLiteral("Okra"), QStringLiteral("Okra")},
                                           {std::nullopt, QStringLiteral("Abelmoschus esculentus")}}) {
        // The second round adds another crop with the same latin name and still succeeds: adding
        // does not look for an existing match. No use or life span is given, so the crop becomes a
        // vegetable that is not perennial.
        const auto added = service().addIdentifiedCrop(QStringLiteral("Abelmoschus esculentus"), c.common);
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.crop->name, c.name);
        EXPECT_EQ(added.crop->latinName, QStringLiteral("Abelmoschus esculentus"));
        EXPECT_EQ(added.crop->source, SourceKind::user);
        EXPECT_EQ(added.crop->plantUse, PlantUse::vegetable);
        EXPECT_FALSE(added.crop->isPerennial);
    }
    // Comes after the loop, as the trigger would make the two adds above fail as well.
    refuseCropInserts();
    EXPECT_FALSE(service().addIdentifiedCrop(QStringLiteral("Abelmoschus esculentus"), std::nullopt).ok());
}

TEST_F(CropPickServiceTest, AFailedAddIsAnsweredAndLeavesNothing) {
    // A used id breaks the primary key; the crop that has it stays as it was.
    const Crop before = *db().crops().findById(QStringLiteral("tom"));
    // An id maker that returns the id of Tomato each time, so the insert breaks the primary key.
    const auto clash = CropPickService(db(), [] {
                           return QStringLiteral("tom");
                       }).addUserCrop({.name = QStringLiteral("Okra")});
    EXPECT_FALSE(clash.ok());
    EXPECT_FALSE(clash.error.isEmpty());
    // The whole row is compared, so an add that replaced or updated the existing crop would be
    // noticed.
    EXPECT_EQ(*db().crops().findById(QStringLiteral("tom")), before);

    refuseCropInserts();
    const auto refused = service().addUserCrop({.name = QStringLiteral("Okra")});
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.contains(QStringLiteral("refused")));
    EXPECT_EQ(db().crops().count(), 2);
}

TEST_F(CropPickServiceTest, AReadOnlyConnectionIsAnsweredToo) {
    // SQLite then refuses writes on this connection, so the failure comes from neither a key nor a
    // trigger. The setting lasts until it is switched off, which happens before the checks.
    db().execute(QStringLiteral("PRAGMA query_only = ON"));
    const auto added = service().addUserCrop({.name = QStringLiteral("Okra")});
    db().execute(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_FALSE(added.ok());
    EXPECT_FALSE(added.error.isEmpty());
    EXPECT_EQ(db().crops().count(), 2);
}

} // namespace
} // namespace vd
