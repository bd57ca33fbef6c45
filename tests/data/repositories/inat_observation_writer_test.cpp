/*
 * Writes observations that share one service id, 77, into a temporary database and checks which of
 * them is kept. observation() builds the row to write and held() reads back the one stored under
 * that id, so the tests see both the outcome the writer returns and what it did to the table.
 */
#include "data/repositories/inat_observation_writer.h"

#include "data/db/garden_database.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace vd;

namespace {

class InatObservationWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The properties below name user 'u', so that row goes in first.
        db().execute("INSERT INTO user_profile (id) VALUES ('u')");
        for (const char* id : {"p1", "p2"})
            db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id) VALUES (?, 'u')"),
                         {QString::fromLatin1(id)});
    }
    static InatObservationsCompanion observation(const char* id, std::optional<QString> property,
                                                 const char* name) {
        return {.id = QString::fromLatin1(id),
                .propertyId = property,
                .inatId = std::int64_t{77},
                .taxonId = std::int64_t{5},
                .scientificName = QString::fromLatin1(name),
                .observedOn = QDateTime::fromSecsSinceEpoch(1700000000)};
    }
    std::optional<InatObservation> held() {
        return db().inatObservations().selectOne(QStringLiteral("\"inat_id\" = 77"));
    }
    GardenDatabase& db() { return m_temp.db(); }

    test::TempDatabase m_temp;
};

} // namespace

TEST_F(InatObservationWriterTest, ReplacesOnlyWithinTheSamePropertyOrALegacyRow) {
    InatObservationWriter writer(db());
    EXPECT_EQ(writer.write(observation("a", QString("p1"), "First")),
              InatObservationWriter::Outcome::inserted);
    EXPECT_EQ(writer.write(observation("b", QString("p1"), "Again")),
              InatObservationWriter::Outcome::replaced);
    // The replacement brings its own id, so the row is now found as b and no longer as a.
    EXPECT_EQ(held()->id, QStringLiteral("b"));

    // Another property's pull, or one without a property, does not take p1's observation away.
    EXPECT_EQ(writer.write(observation("c", QString("p2"), "Other")),
              InatObservationWriter::Outcome::keptOtherProperty);
    EXPECT_EQ(writer.write(observation("d", std::nullopt, "Legacy")),
              InatObservationWriter::Outcome::keptOtherProperty);
    EXPECT_EQ(held()->id, QStringLiteral("b"));
    EXPECT_EQ(held()->propertyId, QStringLiteral("p1"));
    // Four writes for service id 77 leave one row: b took the place of a, and c and d were turned
    // away.
    EXPECT_EQ(db().inatObservations().count(), 1);
}

TEST_F(InatObservationWriterTest, ALegacyRowIsTakenOverByAProperty) {
    InatObservationWriter writer(db());
    // A row without a property may be taken by p2, though a write without a property cannot take a
    // row that has one.
    writer.write(observation("a", std::nullopt, "Legacy"));
    EXPECT_EQ(writer.write(observation("b", QString("p2"), "Owned")),
              InatObservationWriter::Outcome::replaced);
    EXPECT_EQ(held()->propertyId, QStringLiteral("p2"));
}

TEST_F(InatObservationWriterTest, RefusesAnObservationWithoutItsServiceId) {
    InatObservationWriter writer(db());
    auto values = observation("a", QString("p1"), "x");
    // Absent means the field is not given at all. The throw has to come before anything is stored,
    // which the count of 0 checks.
    values.inatId = Value<std::int64_t>::absent();
    EXPECT_THROW(writer.write(values), InvalidDataException);
    EXPECT_EQ(db().inatObservations().count(), 0);
}
