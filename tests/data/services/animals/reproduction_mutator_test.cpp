#include "data/services/animals/reproduction_mutator.h"

#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/breeding_records_table.h"
#include "data/tables/livestock_events_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vd {
namespace {

using namespace vd::test;

class ReproductionMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
        addAnimal(db(), {.id = "goat", .kind = LivestockKind::goat});
        addAnimal(db(), {.id = "cow", .kind = LivestockKind::cow});
        addAnimal(db(), {.id = "rabbit", .kind = LivestockKind::rabbit});
        addAnimal(db(), {.id = "llama", .kind = LivestockKind::other});
    }
    void TearDown() override { PropertyTimeZone::clear(); }
    GardenDatabase& db() { return temp.db(); }
    ReproductionMutator mutator() {
        return ReproductionMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }

    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    int ids = 0;
};

// The days are calendar days of the property, wherever the computer is.
class ReproductionDayZones : public InEveryZone<ReproductionMutatorTest> {};

TEST_P(ReproductionDayZones, HatchLockdownAndDueDaysCountCalendarDays) {
    for (const char* place : {"Pacific/Kiritimati", "America/New_York"}) {
        PropertyTimeZone::set(QString::fromLatin1(place));
        struct Batch {
            PoultryKind kind;
            QDate set;
            std::optional<QDate> lockdown;
            std::optional<QDate> hatch;
        };
        for (const Batch& b :
             {Batch{PoultryKind::chicken, {2026, 3, 10}, QDate(2026, 3, 28), QDate(2026, 3, 31)},
              Batch{PoultryKind::quail, {2026, 1, 31}, QDate(2026, 2, 15), QDate(2026, 2, 18)},
              Batch{PoultryKind::chicken, {2028, 2, 20}, QDate(2028, 3, 9), QDate(2028, 3, 12)},
              Batch{PoultryKind::other, {2026, 3, 10}, std::nullopt, std::nullopt}}) {
            const auto saved = mutator().saveIncubationBatch({.flockId = QStringLiteral("f1"),
                                                              .kind = b.kind,
                                                              .eggCount = 12,
                                                              .setDate = dateOnly(b.set)});
            EXPECT_EQ(saved.lockdownDay, b.lockdown)
                << place << ' ' << b.set.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(saved.hatchDay, b.hatch) << place;
        }
        struct Due {
            const char* animal;
            std::optional<QDate> due;
        };
        for (const Due& d : {Due{"goat", QDate(2026, 6, 14)}, Due{"cow", QDate(2026, 10, 25)},
                             Due{"rabbit", QDate(2026, 2, 15)}, Due{"llama", std::nullopt}}) {
            const auto saved = mutator().saveBreedingRecord(
                {.livestockId = QString::fromLatin1(d.animal), .exposureDate = dateOnly(QDate(2026, 1, 15))});
            EXPECT_EQ(saved.dueDay, d.due) << place << ' ' << d.animal;
        }
    }
}

VD_IN_EVERY_ZONE(ReproductionDayZones);

TEST_F(ReproductionMutatorTest, ABatchIsWrittenAndAnEditKeepsItsFlockAndHatchedCount) {
    const QDateTime set = dateOnly(QDate(2026, 3, 10));
    const auto saved = mutator().saveIncubationBatch({.flockId = QStringLiteral("f1"),
                                                      .kind = PoultryKind::duck,
                                                      .eggCount = 12,
                                                      .setDate = set,
                                                      .notes = QStringLiteral("Front shelf")});
    EXPECT_EQ(saved.id, QStringLiteral("row-1"));
    auto row = db().incubationBatches().findById(saved.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->flockId, QStringLiteral("f1"));
    EXPECT_EQ(row->poultryKind, PoultryKind::duck);
    EXPECT_EQ(row->eggCount, 12);
    EXPECT_EQ(row->setDate, set);
    EXPECT_EQ(row->status, IncubationStatus::incubating);
    db().incubationBatches().update(IncubationBatchesCompanion{.hatchedCount = 9},
                                    QStringLiteral("\"id\" = ?"), {saved.id});

    mutator().saveIncubationBatch({.editId = saved.id,
                                   .flockId = std::nullopt,
                                   .kind = PoultryKind::goose,
                                   .eggCount = 10,
                                   .setDate = set,
                                   .status = IncubationStatus::lockdown});
    row = db().incubationBatches().findById(saved.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->flockId, QStringLiteral("f1"));
    EXPECT_EQ(row->hatchedCount, 9);
    EXPECT_EQ(row->poultryKind, PoultryKind::goose);
    EXPECT_EQ(row->eggCount, 10);
    EXPECT_EQ(row->status, IncubationStatus::lockdown);
    EXPECT_EQ(row->notes, std::nullopt);
    EXPECT_EQ(IncubationRecords(db()).openBatches(QStringLiteral("f1")).size(), 1u);
    mutator().saveIncubationBatch(
        {.editId = saved.id, .eggCount = 10, .setDate = set, .status = IncubationStatus::hatched});
    EXPECT_TRUE(IncubationRecords(db()).openBatches(QStringLiteral("f1")).empty());
}

TEST_F(ReproductionMutatorTest, RefusedValuesAndVanishedRowsWriteNothing) {
    const QDateTime set = dateOnly(QDate(2026, 3, 10));
    for (std::int64_t eggs : {0, -3})
        EXPECT_THROW(mutator().saveIncubationBatch({.eggCount = eggs, .setDate = set}),
                     std::invalid_argument);
    EXPECT_THROW(
        mutator().saveIncubationBatch({.editId = QStringLiteral("gone"), .eggCount = 4, .setDate = set}),
        StateError);
    EXPECT_THROW(mutator().saveBreedingRecord({.livestockId = QStringLiteral("gone"), .exposureDate = set}),
                 StateError);
    EXPECT_THROW(mutator().saveBreedingRecord({.livestockId = QStringLiteral("goat"),
                                               .exposureDate = set,
                                               .examDate = dateOnly(QDate(2026, 3, 9))}),
                 std::invalid_argument);
    EXPECT_TRUE(db().incubationBatches().select().empty());
    EXPECT_TRUE(db().breedingRecords().select().empty());
}

// The sire of a breeding is kept on the animal's "bred" event of the exposure day.
TEST_F(ReproductionMutatorTest, ABreedingsSireIsKeptOnTheBredEventOfItsDay) {
    const QDateTime bred = dateOnly(QDate(2026, 1, 15));
    const auto first = mutator().saveBreedingRecord(
        {.livestockId = QStringLiteral("goat"), .exposureDate = bred, .sire = QStringLiteral("  Thunder ")});
    auto events = db().livestockEvents().select();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventType, LivestockEventType::bred);
    EXPECT_EQ(events[0].subject, QStringLiteral("Thunder"));
    EXPECT_EQ(events[0].occurredAt, bred);
    const auto record = *db().breedingRecords().findById(first.id);
    EXPECT_EQ(breedingSireOf(db(), record), QStringLiteral("Thunder"));

    // An edit that moves the exposure takes the same event along, renamed.
    const QDateTime later = dateOnly(QDate(2026, 1, 20));
    mutator().saveBreedingRecord(
        {.editId = first.id, .exposureDate = later, .sire = QStringLiteral("Storm")});
    events = db().livestockEvents().select();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subject, QStringLiteral("Storm"));
    EXPECT_EQ(events[0].occurredAt, later);
    EXPECT_EQ(breedingSireOf(db(), *db().breedingRecords().findById(first.id)), QStringLiteral("Storm"));

    // No sire leaves the events as they are; a refused record writes no event either.
    mutator().saveBreedingRecord({.livestockId = QStringLiteral("cow"), .exposureDate = bred});
    EXPECT_THROW(mutator().saveBreedingRecord({.livestockId = QStringLiteral("goat"),
                                               .exposureDate = bred,
                                               .examDate = dateOnly(QDate(2026, 1, 1)),
                                               .sire = QStringLiteral("Ghost")}),
                 std::invalid_argument);
    EXPECT_EQ(db().livestockEvents().select().size(), 1u);
    EXPECT_FALSE(breedingSireOf(
        db(), *db().breedingRecords().select(QStringLiteral("livestock_id = 'cow'"), {}).begin()));
}

TEST_F(ReproductionMutatorTest, ARecordEditKeepsItsAnimalClearsTheExamAndRefusesAnExamBeforeALaterExposure) {
    const QDateTime bred = dateOnly(QDate(2026, 1, 15));
    const QDateTime exam = dateOnly(QDate(2026, 2, 20));
    const auto saved = mutator().saveBreedingRecord({.livestockId = QStringLiteral("goat"),
                                                     .exposureDate = bred,
                                                     .examDate = exam,
                                                     .status = BreedingStatus::confirmed});
    auto row = db().breedingRecords().findById(saved.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->examDate, exam);
    EXPECT_EQ(row->status, BreedingStatus::confirmed);

    // The exam stays only while it is not before the exposure.
    EXPECT_THROW(mutator().saveBreedingRecord(
                     {.editId = saved.id, .exposureDate = dateOnly(QDate(2026, 3, 1)), .examDate = exam}),
                 std::invalid_argument);
    EXPECT_EQ(db().breedingRecords().findById(saved.id)->exposureDate, bred);

    const auto edited = mutator().saveBreedingRecord({.editId = saved.id,
                                                      .livestockId = QStringLiteral("cow"),
                                                      .exposureDate = dateOnly(QDate(2026, 3, 1)),
                                                      .examDate = std::nullopt});
    row = db().breedingRecords().findById(saved.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->livestockId, QStringLiteral("goat"));
    EXPECT_EQ(row->examDate, std::nullopt);
    EXPECT_EQ(row->status, BreedingStatus::pending);
    EXPECT_EQ(edited.dueDay, QDate(2026, 7, 29));
}

} // namespace
} // namespace vd
