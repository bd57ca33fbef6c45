#include "data/services/care/plant_disease_service.h"

#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlantDiseaseServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home")});
    }
    GardenDatabase& db() { return temp.db(); }
    QString log(DiseaseSeverity severity, const QDateTime& at, const QString& name) {
        ScopedClock clock(at);
        return PlantDiseaseService(db()).insert(QStringLiteral("p1"),
                                                {.customName = name, .severity = severity});
    }
    QStringList activeNames() {
        QStringList out;
        for (const auto& d : PlantDiseaseService(db()).active(QStringLiteral("p1")))
            out << d.customName.value_or(QString());
        return out;
    }
    TempDatabase temp;
};

TEST_F(PlantDiseaseServiceTest, ActiveDiseasesAreMostSevereFirstThenNewest) {
    log(DiseaseSeverity::mild, day(2026, 3, 1), QStringLiteral("mild today"));
    log(DiseaseSeverity::severe, day(2026, 2, 1), QStringLiteral("severe old"));
    log(DiseaseSeverity::severe, day(2026, 2, 20), QStringLiteral("severe newer"));
    log(DiseaseSeverity::moderate, day(2026, 1, 1), QStringLiteral("moderate"));
    EXPECT_EQ(activeNames(), (QStringList{QStringLiteral("severe newer"), QStringLiteral("severe old"),
                                          QStringLiteral("moderate"), QStringLiteral("mild today")}));
}

TEST_F(PlantDiseaseServiceTest, ResolveAndRestoreMoveARecordBetweenTheLists) {
    const QString id = log(DiseaseSeverity::moderate, day(2026, 3, 1), QStringLiteral("blight"));
    PlantDiseaseService service(db());
    {
        ScopedClock clock(day(2026, 3, 5));
        service.resolve(id, DiseaseResolutionMethod::organicTreatment, QStringLiteral("   "));
    }
    EXPECT_TRUE(service.active(QStringLiteral("p1")).empty());
    auto past = service.past(QStringLiteral("p1"));
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past[0].resolvedAt, day(2026, 3, 5));
    EXPECT_EQ(past[0].resolutionMethod, DiseaseResolutionMethod::organicTreatment);
    EXPECT_FALSE(past[0].resolutionNotes); // blank notes store none
    service.restore(id);
    EXPECT_TRUE(service.past(QStringLiteral("p1")).empty());
    const auto back = service.active(QStringLiteral("p1"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].resolutionMethod, DiseaseResolutionMethod::organicTreatment); // kept
    service.resolve(id, DiseaseResolutionMethod::pulledPlant, QStringLiteral(" gave up "));
    EXPECT_EQ(service.past(QStringLiteral("p1"))[0].resolutionNotes, QStringLiteral("gave up"));
}

TEST_F(PlantDiseaseServiceTest, RemovingWritesATombstoneWithTheRow) {
    const QString id = log(DiseaseSeverity::mild, day(2026, 3, 1), QStringLiteral("spots"));
    EXPECT_TRUE(PlantDiseaseService(db()).remove(id));
    EXPECT_EQ(db().plantDiseases().count(), 0);
    const auto tombstones = db().deletedRows().select(QStringLiteral("\"row_id\" = ?"), {id});
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("plant_diseases"));
    EXPECT_TRUE(tombstones[0].payloadJson && tombstones[0].payloadJson->contains(QStringLiteral("spots")));
    EXPECT_FALSE(PlantDiseaseService(db()).remove(id));
}

} // namespace
} // namespace vd
