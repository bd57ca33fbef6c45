/*
 * Checks what the livestock queries and the breeding trait codec return for rows and JSON text
 * that the tests supply themselves. The query tests share a fixture that adds a garden profile
 * before the test body. They then insert rows, query through a new records object over the same
 * database and compare ids or labels in order. The trait tests work on plain values and need no
 * database.
 */
#include "data/services/animals/livestock_records.h"

#include "data/services/animals/public/livestock_breeding_traits.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class LivestockRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { addGardenProfile(db()); }
    GardenDatabase& db() { return temp.db(); }
    LivestockRecords records() { return LivestockRecords(db()); }
    // Keeps the row order, so comparing the result checks sorting as well as membership.
    static QStringList ids(const std::vector<LivestockData>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.id;
        return out;
    }
    TempDatabase temp;
};

TEST_F(LivestockRecordsTest, TheActiveListIsThePlacesAnimalsAndThoseOfNone) {
    addProperty(db(), QStringLiteral("home"));
    addProperty(db(), QStringLiteral("farm"), 10);
    const auto day = [](int d) { return QDateTime(QDate(2025, 1, d), QTime(12, 0)); };
    addAnimal(db(), {.id = "here", .propertyId = QStringLiteral("home"), .acquired = day(1)});
    addAnimal(db(), {.id = "none", .acquired = day(3)});
    addAnimal(db(), {.id = "there", .propertyId = QStringLiteral("farm"), .acquired = day(2)});
    addAnimal(db(),
              {.id = "gone", .propertyId = QStringLiteral("home"), .status = LivestockStatus::archived});
    // Newest acquisition comes first, so none (3 January) precedes here (1 January). The place
    // rules out there, and the status rules out gone.
    EXPECT_EQ(ids(records().active(QStringLiteral("home"))), (QStringList{"none", "here"}));
    // Without an active place only the animals of none.
    EXPECT_EQ(ids(records().active(std::nullopt)), (QStringList{"none"}));
    // The archive spans every place.
    addAnimal(db(), {.id = "gone2",
                     .propertyId = QStringLiteral("farm"),
                     .status = LivestockStatus::archived,
                     .archivedAt = day(5)});
    EXPECT_EQ(ids(records().archived()), (QStringList{"gone2", "gone"}));
}

TEST_F(LivestockRecordsTest, HeadsAreCountedByKindFromTheActiveList) {
    addAnimal(db(), {.id = "g1"});
    addAnimal(db(), {.id = "g4", .groupSize = 4});
    addAnimal(db(), {.id = "ewe", .kind = LivestockKind::sheep, .status = LivestockStatus::archived});
    // g1 states no group size and adds one head, g4 adds four: 1 + 4 = 5. The archived ewe is not
    // in the active list, and sheep then gets no entry at all rather than a zero.
    const auto counts = LivestockRecords::countsByKind(records().active(std::nullopt));
    EXPECT_EQ(counts, (LivestockCounts{{LivestockKind::goat, 5}}));
}

TEST_F(LivestockRecordsTest, TheWeightHistoryIsTheTwelveLatestWithAValueOldestFirst) {
    addAnimal(db(), {.id = "a"});
    for (int i = 1; i <= 15; ++i) {
        // Held in a named variable because the row is given a pointer to these bytes, which must
        // stay valid until the insert call returns.
        const QByteArray id = "w" + QByteArray::number(i);
        addAnimalEvent(db(), {.id = id.constData(),
                              .type = LivestockEventType::weighed,
                              .at = QDateTime(QDate(2025, 1, i), QTime(9, 0)),
                              .value = (i == 14 || i == 15) ? std::nullopt : std::optional<double>(i)});
    }
    // Events 14 and 15 carry no value and are dropped before the limit applies. That leaves 1 to
    // 13, of which the twelve latest are 2 to 13. Limiting first would leave only 4 to 13, ten
    // rows.
    const auto history = records().weightHistory(QStringLiteral("a"));
    ASSERT_EQ(history.size(), 12u);
    EXPECT_EQ(history.front().value, 2.0);
    EXPECT_EQ(history.back().value, 13.0);
    EXPECT_EQ(records().events(QStringLiteral("a"), 10).size(), 10u);
}

TEST_F(LivestockRecordsTest, OnlyOpenBreedingRecordsAreListedNewestExposureFirst) {
    addAnimal(db(), {.id = "doe"});
    int n = 0;
    // Ids follow the order of this list, so b1 is pending, b2 confirmed, b3 completed and b4 lost.
    // Only b1 and b2 count as open, and b2 leads with 5 March against 1 March.
    for (auto [status, day] : {std::pair{BreedingStatus::pending, 1}, std::pair{BreedingStatus::confirmed, 5},
                               std::pair{BreedingStatus::completed, 9}, std::pair{BreedingStatus::lost, 7}})
        db().breedingRecords().insert(
            BreedingRecordsCompanion{.id = QStringLiteral("b%1").arg(++n),
                                     .livestockId = QStringLiteral("doe"),
                                     .exposureDate = QDateTime(QDate(2025, 3, day), {}),
                                     .status = status});
    const auto open = records().openBreedingRecords(QStringLiteral("doe"));
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].id, QStringLiteral("b2"));
    EXPECT_EQ(open[1].id, QStringLiteral("b1"));
}

TEST_F(LivestockRecordsTest, ParentsAreOfTheKindNeverTheAnimalOrItsDescendants) {
    addProperty(db(), QStringLiteral("farm"));
    addAnimal(db(), {.id = "me", .name = QStringLiteral("Me")});
    // Descent is followed through either parent: kid names me as mother and grandkid names kid as
    // father. Offering either as a parent of me would close a loop.
    addAnimal(db(), {.id = "kid", .name = QStringLiteral("Kid"), .motherId = QStringLiteral("me")});
    addAnimal(db(), {.id = "grandkid",
                     .name = QStringLiteral("Grandkid"),
                     .sex = LivestockSex::maleIntact,
                     .fatherId = QStringLiteral("kid")});
    // Neither a place of its own nor archived status rules an animal out as a parent.
    addAnimal(db(), {.id = "dam",
                     .propertyId = QStringLiteral("farm"),
                     .name = QStringLiteral("Dam"),
                     .status = LivestockStatus::archived});
    addAnimal(db(), {.id = "herd", .groupSize = 6, .groupLabel = QStringLiteral("Herd")});
    addAnimal(db(), {.id = "buck", .sex = LivestockSex::maleIntact, .earTag = QStringLiteral("T-9")});
    addAnimal(db(), {.id = "wether", .name = QStringLiteral("W"), .sex = LivestockSex::maleCastrated});
    addAnimal(db(), {.id = "unknown", .name = QStringLiteral("U"), .sex = LivestockSex::unknown});
    addAnimal(db(), {.id = "ewe", .kind = LivestockKind::sheep, .name = QStringLiteral("Ewe")});
    addAnimal(db(), {.id = "plain"});
    const auto options = records().parentCandidates(QStringLiteral("me"), LivestockKind::goat);
    QStringList labels;
    for (const auto& o : options)
        labels << o.id + u'=' + o.label;
    // Without a name the label is the group label or ear tag, and failing those (unnamed). The
    // rows stand in label order, with the parenthesis ahead of the letters.
    EXPECT_EQ(labels, (QStringList{"plain=(unnamed)", "dam=Dam", "herd=Herd", "buck=T-9"}));
}

TEST_F(LivestockRecordsTest, UsedTraitValuesAreTrimmedDistinctAndSortedByCode) {
    addAnimal(db(), {.id = "a", .traitsJson = QStringLiteral(R"({"color":" broken ","coatType":"Wiry"})")});
    addAnimal(
        db(),
        {.id = "b", .kind = LivestockKind::rabbit, .traitsJson = QStringLiteral(R"({"color":"Agouti"})")});
    addAnimal(db(), {.id = "c", .traitsJson = QStringLiteral("not json")});
    // The rabbit's color counts alongside the other animal's, and the row whose traits are not
    // JSON adds nothing without stopping the read.
    const auto used = records().usedTraitValues();
    EXPECT_EQ(used.colors, (QStringList{"Agouti", "broken"}));
    EXPECT_EQ(used.coatTypes, (QStringList{"Wiry"}));
}

TEST(LivestockBreedingTraits, DecodeKeepsUnknownKeysAndEncodeLeavesNothingAsNull) {
    const auto traits = LivestockBreedingTraits::decode(QStringLiteral(
        R"({"polled":true,"marbling":3,"purpose":"dairy","coatType":"","x":{"y":1},"butterfatPct":"no"})"));
    EXPECT_EQ(traits.polled, true);
    EXPECT_EQ(traits.marbling, 3);
    EXPECT_EQ(traits.purpose, LivestockPurpose::dairy);
    EXPECT_FALSE(traits.coatType);
    EXPECT_FALSE(traits.butterfatPct);
    // coatType is gone because its empty text counts as unset. The known fields come out in the
    // encoder's own order, not that of the input, and the comparison is on the exact text.
    EXPECT_EQ(
        traits.encode(),
        QStringLiteral(R"({"x":{"y":1},"butterfatPct":"no","polled":true,"purpose":"dairy","marbling":3})"))
        << "unknown keys first; a value it cannot read is kept until its field is set";
    // Text that is empty, cut short or not a JSON object decodes to the default value.
    for (const char* bad : {"", "[1,2]", "{", "null", "42"})
        EXPECT_EQ(LivestockBreedingTraits::decode(QString::fromLatin1(bad)), LivestockBreedingTraits{})
            << bad;
    EXPECT_FALSE(LivestockBreedingTraits{}.encode());
    const auto planned = LivestockBreedingTraits{}.withFeedingPlan(QStringLiteral("dairyHeifer"));
    EXPECT_EQ(planned.encode(), QStringLiteral(R"({"feedingPlan":"dairyHeifer"})"));
    // Clearing the last field that was set brings the encoding back to null, not to an empty
    // object.
    EXPECT_FALSE(planned.withFeedingPlan(std::nullopt).encode());
}

TEST(LivestockBreedingTraits, EachKindHasItsTraitInputs) {
    using F = LivestockTraitField;
    EXPECT_EQ(traitFieldsFor(LivestockKind::goat),
              (std::vector<F>{F::milkYieldPeakLbPerDay, F::butterfatPct, F::lactationLengthDays, F::polled,
                              F::parasiteResistance, F::purpose, F::coatType}));
    EXPECT_EQ(traitFieldsFor(LivestockKind::other), (std::vector<F>{F::purpose, F::coatType}));
    EXPECT_EQ(traitFieldsFor(LivestockKind::rabbit).front(), F::weightClass);
}

} // namespace
} // namespace vd
