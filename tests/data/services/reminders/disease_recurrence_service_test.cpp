#include "data/services/reminders/disease_recurrence_service.h"

#include "data/repositories/reminder_identity.h"
#include "data/tables/plant_diseases_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/plant_rows.h"
#include "support/planting_row.h"
#include "support/temp_database.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// The garden keeps New York's calendar whatever the computer's zone.
const QTimeZone kRecurGardenZone("America/New_York");

class DiseaseRecurrence : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("farm"));
        db().properties().update(PropertiesCompanion{.timeZoneName = QStringLiteral("America/New_York")},
                                 QStringLiteral("\"id\" = 'farm'"));
        addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("brandywine"), QStringLiteral("tomato"),
                        QStringLiteral("Brandywine"));
        addPlantVariety(db(), QStringLiteral("plain"), QStringLiteral("tomato"),
                        QStringLiteral("Unspecified"));
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("brandywine"),
                           .propertyId = QStringLiteral("farm")});
    }
    GardenDatabase& db() { return temp.db(); }
    void logDisease(const QString& id, std::optional<QString> key, std::optional<QString> custom,
                    const QDate& seen, const QString& planting = QStringLiteral("p1")) {
        // Late in the garden's evening: the next day already in UTC and east of it.
        db().plantDiseases().insert(
            PlantDiseasesCompanion{.id = id,
                                   .plantingId = planting,
                                   .diseaseKey = key,
                                   .customName = custom,
                                   .firstObservedAt = QDateTime(seen, QTime(22, 30), kRecurGardenZone)});
    }
    int runOn(const QDate& day, const QTime& at = QTime(9, 0)) {
        ScopedClock clock(QDateTime(day, at, kRecurGardenZone));
        return DiseaseRecurrenceService(db()).scheduleUpcoming();
    }
    std::vector<Reminder> reminders() { return db().reminders().select({}, {}, QStringLiteral("rowid")); }

    TempDatabase temp;
};

class DiseaseRecurrenceZones : public InEveryZone<DiseaseRecurrence> {};

// Early blight (outbreak month June) first seen 10 July 2024: the earlier of the anniversary less
// 14 days and the outbreak month less 14 days, in the garden's dates whatever the computer's zone,
// once a year whatever became of that year's reminder.
TEST_P(DiseaseRecurrenceZones, WatchesBeforeTheEarlierOfAnniversaryAndOutbreakOncePerYear) {
    logDisease(QStringLiteral("d1"), QStringLiteral("tomato-early-blight"), std::nullopt, QDate(2024, 7, 10));
    struct Case {
        QDate runOn;
        QTime at;
        QDate scheduled;
        int keyYear;
    };
    for (const Case& c : std::vector<Case>{{QDate(2026, 3, 1), QTime(9, 0), QDate(2026, 5, 18), 2026},
                                           {QDate(2026, 3, 1), QTime(23, 30), QDate(2026, 5, 18), 2026},
                                           {QDate(2026, 6, 20), QTime(9, 0), QDate(2026, 6, 26), 2026},
                                           {QDate(2026, 6, 27), QTime(9, 0), QDate(2027, 5, 18), 2027}}) {
        const std::string label = c.runOn.toString(Qt::ISODate).toStdString() + " " + zoneName();
        db().reminders().deleteWhere();
        EXPECT_EQ(runOn(c.runOn, c.at), 1) << label;
        const auto rows = reminders();
        ASSERT_EQ(rows.size(), 1u) << label;
        EXPECT_EQ(rows[0].scheduledFor, c.scheduled.startOfDay(kRecurGardenZone)) << label;
        EXPECT_EQ(rows[0].notes, QStringLiteral("disease-recur:p1:tomato-early-blight:%1").arg(c.keyYear));
        EXPECT_EQ(rows[0].title, QStringLiteral("Early blight watch — Brandywine"));
        EXPECT_EQ(rows[0].targetType, EntityType::planting);
        EXPECT_EQ(rows[0].targetId, QStringLiteral("p1"));
        EXPECT_EQ(rows[0].propertyId, QStringLiteral("farm")) << "filed under the planting's place";
    }
    // 1 June with the year's reminder there, even dismissed: nothing.
    db().reminders().deleteWhere();
    ASSERT_EQ(runOn(QDate(2026, 3, 1)), 1);
    db().reminders().update(RemindersCompanion{.status = ReminderStatus::dismissed}, QStringLiteral("1 = 1"));
    EXPECT_EQ(runOn(QDate(2026, 6, 1)), 0);
    EXPECT_EQ(runOn(QDate(2026, 6, 1)), 0);
}

VD_IN_EVERY_ZONE(DiseaseRecurrenceZones);

TEST_F(DiseaseRecurrence, CustomDiseasesKeepTheirOwnKeysAndArchivedPlantingsGetNone) {
    addPlantRow(db(), {.id = QStringLiteral("gone"), .varietyId = QStringLiteral("brandywine")});
    db().plantings().update(PlantingsCompanion{.archivedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                            QStringLiteral("\"id\" = 'gone'"));
    addPlantRow(db(), {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("plain")});
    logDisease(QStringLiteral("d1"), std::nullopt, QStringLiteral("Leaf Curl"), QDate(2025, 8, 1));
    logDisease(QStringLiteral("d2"), std::nullopt, QStringLiteral("Sooty mould"), QDate(2025, 8, 20));
    logDisease(QStringLiteral("d3"), std::nullopt, std::nullopt, QDate(2025, 8, 20)); // nothing to name
    logDisease(QStringLiteral("d4"), QStringLiteral("tomato-early-blight"), std::nullopt, QDate(2025, 7, 1),
               QStringLiteral("gone"));
    logDisease(QStringLiteral("d5"), QStringLiteral("tomato-early-blight"), std::nullopt, QDate(2025, 7, 1),
               QStringLiteral("p2"));
    logDisease(QStringLiteral("d6"), std::nullopt, QStringLiteral("leaf curl"), QDate(2025, 6, 1)); // older
    EXPECT_EQ(runOn(QDate(2026, 3, 1)), 3);
    const auto rows = reminders();
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        QString title;
        QString notes;
        QDate scheduled;
        std::optional<QString> property;
    };
    const std::vector<Expected> expected{
        {QStringLiteral("Leaf Curl watch — Brandywine"),
         QStringLiteral("disease-recur:p1:custom-leaf curl:2026"), QDate(2026, 7, 18),
         QStringLiteral("farm")},
        {QStringLiteral("Sooty mould watch — Brandywine"),
         QStringLiteral("disease-recur:p1:custom-sooty mould:2026"), QDate(2026, 8, 6),
         QStringLiteral("farm")},
        // The placeholder variety shows its crop's name.
        {QStringLiteral("Early blight watch — Tomato"),
         QStringLiteral("disease-recur:p2:tomato-early-blight:2026"), QDate(2026, 5, 18), std::nullopt},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].title, expected[i].title) << i;
        EXPECT_EQ(rows[i].notes, expected[i].notes) << i;
        // A planting of no place keeps the computer's calendar.
        const QTimeZone zone = expected[i].property ? kRecurGardenZone : QTimeZone::systemTimeZone();
        EXPECT_EQ(rows[i].scheduledFor.toTimeZone(zone).date(), expected[i].scheduled) << i;
        EXPECT_EQ(rows[i].propertyId, expected[i].property) << i;
    }
    EXPECT_EQ(runOn(QDate(2026, 3, 2)), 0);
}

// A custom name goes into the key lower-cased as it is, "%1" and accents and all; sightings that
// differ only in case are one disease, shown by its newest name; the key is found again the next
// run.
TEST_F(DiseaseRecurrence, CustomNamesGoIntoTheKeyLowerCasedAsTheyAre) {
    struct Case {
        const char* name;
        QString older, newer, notes, title;
    };
    const std::vector<Case> cases{
        {"placeholder", QStringLiteral("Spot 5%1"), QStringLiteral("spot 5%1"),
         QStringLiteral("disease-recur:p1:custom-spot 5%1:2026"),
         QStringLiteral("spot 5%1 watch — Brandywine")},
        {"accents", QStringLiteral("Mildiú Polvoriento"), QStringLiteral("MILDIÚ POLVORIENTO"),
         QStringLiteral("disease-recur:p1:custom-mildiú polvoriento:2026"),
         QStringLiteral("MILDIÚ POLVORIENTO watch — Brandywine")},
    };
    for (const Case& c : cases) {
        db().plantDiseases().deleteWhere();
        db().reminders().deleteWhere();
        logDisease(QStringLiteral("d1"), std::nullopt, c.older, QDate(2025, 7, 1));
        logDisease(QStringLiteral("d2"), std::nullopt, c.newer, QDate(2025, 8, 1));
        EXPECT_EQ(runOn(QDate(2026, 3, 1)), 1) << c.name;
        const auto rows = reminders();
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].notes, c.notes) << c.name;
        EXPECT_EQ(rows[0].title, c.title) << c.name;
        EXPECT_EQ(runOn(QDate(2026, 3, 2)), 0) << c.name;
    }
}

// The keys and ids are read once per run: what the run itself wrote, and an id some other reminder
// holds, must still count as taken.
TEST_F(DiseaseRecurrence, KeysAndIdsTakenBeforeOrEarlierInTheRunAreNotUsedAgain) {
    // A disease key that spells a custom disease's key: two groups, one reminder.
    logDisease(QStringLiteral("d1"), QStringLiteral("custom-leaf curl"), std::nullopt, QDate(2025, 8, 1));
    logDisease(QStringLiteral("d2"), std::nullopt, QStringLiteral("Leaf Curl"), QDate(2025, 8, 1));
    EXPECT_EQ(runOn(QDate(2026, 3, 1)), 1);
    auto rows = reminders();
    ASSERT_EQ(rows.size(), 1u);
    const Reminder first = rows[0];
    EXPECT_EQ(first.notes, QStringLiteral("disease-recur:p1:custom-leaf curl:2026"));

    // Another reminder holds the id this one would get: the next attempt's id.
    db().reminders().deleteWhere();
    db().reminders().insert(RemindersCompanion{.id = first.id,
                                               .title = QStringLiteral("Someone else's"),
                                               .scheduledFor = first.scheduledFor,
                                               .notes = QStringLiteral("[user]")});
    ScopedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0), kRecurGardenZone));
    ASSERT_EQ(first.id, ReminderIdentity::generatedId(*first.notes, 0, Clock::now(), first.title));
    EXPECT_EQ(DiseaseRecurrenceService(db()).scheduleUpcoming(), 1);
    rows = reminders();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, ReminderIdentity::generatedId(*first.notes, 1, Clock::now(), first.title));
    EXPECT_EQ(rows[1].notes, first.notes);
}

} // namespace
} // namespace vd
