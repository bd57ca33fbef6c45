#include "data/services/reminders/disease_recurrence_service.h"

#include "data/tables/plant_diseases_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/planting_row.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class DiseaseRecurrence : public ::testing::Test {
protected:
    void SetUp() override {
        addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("brandywine"), QStringLiteral("tomato"),
                        QStringLiteral("Brandywine"));
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("brandywine")});
    }
    GardenDatabase& db() { return temp.db(); }
    void logDisease(const QString& id, std::optional<QString> key, std::optional<QString> custom,
                    const QDate& seen, const QString& planting = QStringLiteral("p1")) {
        db().plantDiseases().insert(PlantDiseasesCompanion{.id = id,
                                                           .plantingId = planting,
                                                           .diseaseKey = key,
                                                           .customName = custom,
                                                           .firstObservedAt = seen.startOfDay()});
    }
    int runOn(const QDate& day) {
        ScopedClock clock(QDateTime(day, QTime(9, 0)));
        return DiseaseRecurrenceService(db()).scheduleUpcoming();
    }
    std::vector<Reminder> reminders() { return db().reminders().select({}, {}, QStringLiteral("rowid")); }

    TempDatabase temp;
};

// Early blight (outbreak month June) first seen 10 July 2024: the earlier of the anniversary less
// 14 days and the outbreak month less 14 days, once a year whatever became of that year's reminder.
TEST_F(DiseaseRecurrence, WatchesBeforeTheEarlierOfAnniversaryAndOutbreakOncePerYear) {
    logDisease(QStringLiteral("d1"), QStringLiteral("tomato-early-blight"), std::nullopt, QDate(2024, 7, 10));
    struct Case {
        QDate runOn;
        int created;
        QDate scheduled;
        int keyYear;
    };
    // A fresh file per case: each case stands alone.
    for (const Case& c : std::vector<Case>{{QDate(2026, 3, 1), 1, QDate(2026, 5, 18), 2026},
                                           {QDate(2026, 6, 20), 1, QDate(2026, 6, 26), 2026},
                                           {QDate(2026, 6, 27), 1, QDate(2027, 5, 18), 2027}}) {
        db().reminders().deleteWhere();
        EXPECT_EQ(runOn(c.runOn), c.created) << c.runOn.toString(Qt::ISODate).toStdString();
        const auto rows = reminders();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].scheduledFor.date(), c.scheduled) << c.runOn.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rows[0].notes, QStringLiteral("disease-recur:p1:tomato-early-blight:%1").arg(c.keyYear));
        EXPECT_EQ(rows[0].title, QStringLiteral("Early blight watch — Brandywine"));
        EXPECT_EQ(rows[0].targetType, EntityType::planting);
        EXPECT_EQ(rows[0].targetId, QStringLiteral("p1"));
    }
    // The year's reminder dismissed: still not made again.
    db().reminders().update(RemindersCompanion{.status = ReminderStatus::dismissed}, QStringLiteral("1 = 1"));
    EXPECT_EQ(runOn(QDate(2027, 5, 1)), 0);
}

TEST_F(DiseaseRecurrence, CustomDiseasesShareOneKeyAndArchivedPlantingsGetNone) {
    addPlantRow(db(), {.id = QStringLiteral("gone"), .varietyId = QStringLiteral("brandywine")});
    db().plantings().update(PlantingsCompanion{.archivedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                            QStringLiteral("\"id\" = 'gone'"));
    logDisease(QStringLiteral("d1"), std::nullopt, QStringLiteral("Leaf Curl"), QDate(2025, 8, 1));
    logDisease(QStringLiteral("d2"), std::nullopt, QStringLiteral("Sooty mould"), QDate(2025, 8, 20));
    logDisease(QStringLiteral("d3"), std::nullopt, std::nullopt, QDate(2025, 8, 20)); // nothing to name
    logDisease(QStringLiteral("d4"), QStringLiteral("tomato-early-blight"), std::nullopt, QDate(2025, 7, 1),
               QStringLiteral("gone"));
    EXPECT_EQ(runOn(QDate(2026, 3, 1)), 1);
    const auto rows = reminders();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Leaf Curl watch — Brandywine"));
    EXPECT_EQ(rows[0].notes, QStringLiteral("disease-recur:p1:custom:2026"));
    EXPECT_EQ(rows[0].scheduledFor.date(), QDate(2026, 7, 18));
}

} // namespace
} // namespace vd
