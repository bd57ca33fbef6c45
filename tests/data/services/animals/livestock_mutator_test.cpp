#include "data/services/animals/livestock_mutator.h"

#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/animal_event_form.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kLivestockNow(QDate(2026, 5, 20), QTime(10, 0));

class LivestockMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"), 10);
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("ivo"),
                                                             .name = QStringLiteral("Ivermectin"),
                                                             .targetKind = TreatmentTargetKind::livestock});
        addAnimal(db(),
                  {.id = "goat", .propertyId = QStringLiteral("home"), .name = QStringLiteral("Bella")});
    }
    GardenDatabase& db() { return temp.db(); }
    LivestockMutator mutator() {
        return LivestockMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }
    LivestockEventInput dewormed() {
        return {.livestockId = QStringLiteral("goat"),
                .type = LivestockEventType::dewormed,
                .occurredAt = kLivestockNow,
                .subject = QStringLiteral("Ivermectin"),
                .treatment = AppliedTreatment{QStringLiteral("ivo"), {3, 10}},
                .cost = 12.50,
                .currencyCode = QStringLiteral("EUR")};
    }

    TempDatabase temp;
    ScopedClock clock{kLivestockNow};
    int ids = 0;
};

TEST_F(LivestockMutatorTest, AnAnimalIsAddedAtItsPlaceAndABatchHasNoNameOrTags) {
    const QString single = mutator().add({.propertyId = QStringLiteral("farm"),
                                          .kind = LivestockKind::rabbit,
                                          .name = QStringLiteral("Hops"),
                                          .acquiredDate = kLivestockNow,
                                          .earTag = QStringLiteral("A1"),
                                          .tattoo = QStringLiteral("T7")});
    auto row = db().livestock().findById(single);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->propertyId, QStringLiteral("farm"));
    EXPECT_EQ(row->tattoo, QStringLiteral("T7"));
    const QString batch = mutator().add({.propertyId = QStringLiteral("home"),
                                         .groupSize = 12,
                                         .groupLabel = QStringLiteral("Ewes 2023"),
                                         .name = QStringLiteral("ignored"),
                                         .acquiredDate = kLivestockNow,
                                         .earTag = QStringLiteral("X"),
                                         .tattoo = QStringLiteral("Y")});
    row = db().livestock().findById(batch);
    EXPECT_EQ(row->groupSize, 12);
    EXPECT_EQ(row->groupLabel, QStringLiteral("Ewes 2023"));
    EXPECT_FALSE(row->name);
    EXPECT_FALSE(row->earTag);
    EXPECT_FALSE(row->tattoo);
    // A tattoo is a rabbit's only.
    const QString goat = mutator().add(
        {.kind = LivestockKind::goat, .acquiredDate = kLivestockNow, .tattoo = QStringLiteral("T8")});
    EXPECT_FALSE(db().livestock().findById(goat)->tattoo);
    EXPECT_FALSE(db().livestock().findById(goat)->propertyId);
    // Without a known place the active one is taken, not the oldest.
    ActivePropertyRepository(db()).store(QStringLiteral("farm"));
    const QString placed = mutator().add({.placeUnknown = true, .acquiredDate = kLivestockNow});
    EXPECT_EQ(db().livestock().findById(placed)->propertyId, QStringLiteral("farm"));
    EXPECT_THROW(mutator().add({.groupSize = 100'001, .acquiredDate = kLivestockNow}), std::invalid_argument);
    EXPECT_THROW(mutator().add({.groupSize = 0, .acquiredDate = kLivestockNow}), std::invalid_argument);
}

TEST_F(LivestockMutatorTest, ATreatmentEventWritesItsExpenseAndTreatmentInOneGo) {
    const auto out = mutator().saveEvent(dewormed());
    ASSERT_TRUE(out.expenseId && out.treatmentId);
    const auto expense = db().financeEntries().findById(*out.expenseId);
    EXPECT_DOUBLE_EQ(expense->amount, 12.5);
    EXPECT_EQ(expense->category, FinanceCategory::vetMedical);
    EXPECT_EQ(expense->relatedEntityType, EntityType::livestock);
    EXPECT_EQ(expense->propertyId, QStringLiteral("home"));
    EXPECT_EQ(expense->notes, QStringLiteral("Ivermectin"));
    const auto treatment = db().treatments().findById(*out.treatmentId);
    EXPECT_EQ(treatment->targetType, EntityType::livestock);
    EXPECT_EQ(treatment->seriesApplicationCount, 3);
    EXPECT_EQ(treatment->seriesIntervalDays, 10);
}

TEST_F(LivestockMutatorTest, ACostOrTreatmentLeftFromAnotherTypeIsNotWritten) {
    auto fed = dewormed();
    fed.type = LivestockEventType::fed;
    const auto out = mutator().saveEvent(fed);
    EXPECT_FALSE(out.expenseId);
    EXPECT_FALSE(out.treatmentId);
    EXPECT_EQ(db().livestockEvents().count(), 1);
    EXPECT_EQ(db().financeEntries().count(), 0);
    EXPECT_EQ(db().treatments().count(), 0);
    // A correction writes the event only.
    auto edit = dewormed();
    edit.editId = out.eventId;
    EXPECT_FALSE(mutator().saveEvent(edit).expenseId);
    EXPECT_EQ(db().livestockEvents().findById(out.eventId)->eventType, LivestockEventType::dewormed);
    EXPECT_EQ(db().financeEntries().count(), 0);
}

// A new event and its correction write every field of the form; a field one of them missed would
// show as the old value after an edit, or as nothing on a new event.
TEST_F(LivestockMutatorTest, ANewEventAndItsCorrectionWriteEveryFieldOfTheForm) {
    LivestockEventInput form{.livestockId = QStringLiteral("goat"),
                             .type = LivestockEventType::weighed,
                             .occurredAt = kLivestockNow.addDays(-2),
                             .value = 41.5,
                             .unit = QStringLiteral("kg"),
                             .subject = QStringLiteral("spring weighing"),
                             .notes = QStringLiteral("on the new scale")};
    const QString id = mutator().saveEvent(form).eventId;
    expectRowHoldsEventForm(db().livestockEvents().findById(id).value(), form, "new");
    form = {.editId = id,
            .livestockId = QStringLiteral("goat"),
            .type = LivestockEventType::milkLogged,
            .occurredAt = kLivestockNow.addDays(-1),
            .value = 2.2,
            .unit = QStringLiteral("l")};
    mutator().saveEvent(form);
    expectRowHoldsEventForm(db().livestockEvents().findById(id).value(), form, "corrected");
}

TEST_F(LivestockMutatorTest, AFailingTreatmentLeavesNothingWritten) {
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON treatments BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(mutator().saveEvent(dewormed()), SqliteError);
    EXPECT_EQ(db().livestockEvents().count(), 0);
    EXPECT_EQ(db().financeEntries().count(), 0);
}

TEST_F(LivestockMutatorTest, AnEventOfAnAnimalThatIsGoneIsRefused) {
    EXPECT_THROW(mutator().saveEvent({.livestockId = QStringLiteral("gone"), .occurredAt = kLivestockNow}),
                 StateError);
    auto edit = dewormed();
    edit.editId = QStringLiteral("missing");
    EXPECT_THROW(mutator().saveEvent(edit), StateError);
    EXPECT_EQ(db().livestockEvents().count(), 0);
}

TEST_F(LivestockMutatorTest, AnEditKeepsTheFeedingPlanAndUnknownKeysAndMirrorsThePurpose) {
    db().execute(QStringLiteral("UPDATE livestock SET breeding_traits_json = ? WHERE id = 'goat'"),
                 {QStringLiteral(R"({"feedingPlan":"dairyDoe","future":1,"polled":true})")});
    LivestockEdit e{
        .id = QStringLiteral("goat"), .sex = LivestockSex::female, .purpose = LivestockPurpose::dairy};
    e.traits.butterfatPct = 4.5;
    e.motherUnknownReason = ParentUnknownReason::purchasedAdult;
    e.fatherId = QStringLiteral("sire");
    e.fatherUnknownReason = ParentUnknownReason::aiUnknown;
    mutator().edit(e);
    auto row = db().livestock().findById(QStringLiteral("goat"));
    EXPECT_EQ(row->purpose, LivestockPurpose::dairy);
    EXPECT_FALSE(row->name);
    EXPECT_EQ(row->motherUnknownReason, QStringLiteral("purchasedAdult"));
    EXPECT_FALSE(row->fatherUnknownReason);
    EXPECT_EQ(
        row->breedingTraitsJson,
        QStringLiteral(R"({"future":1,"butterfatPct":4.5,"purpose":"dairy","feedingPlan":"dairyDoe"})"));
    // Nothing left: NULL.
    db().execute(
        QStringLiteral("UPDATE livestock SET breeding_traits_json = '{\"polled\":false}' WHERE id = 'goat'"));
    mutator().edit({.id = QStringLiteral("goat")});
    EXPECT_FALSE(db().livestock().findById(QStringLiteral("goat"))->breedingTraitsJson);
    EXPECT_THROW(mutator().edit({.id = QStringLiteral("goat"), .motherId = QStringLiteral("goat")}),
                 std::invalid_argument);
}

TEST_F(LivestockMutatorTest, AHerdTopUpLogsEveryListedRowOrNone) {
    addAnimal(db(), {.id = "herd", .propertyId = QStringLiteral("home"), .groupSize = 10});
    addAnimal(db(), {.id = "loose"});
    addAnimal(db(), {.id = "away", .propertyId = QStringLiteral("farm")});
    addAnimal(db(), {.id = "ewe", .kind = LivestockKind::sheep, .propertyId = QStringLiteral("home")});
    addAnimal(db(),
              {.id = "sold", .propertyId = QStringLiteral("home"), .status = LivestockStatus::archived});
    const HerdTopUp goats{.propertyId = QStringLiteral("home"),
                          .kind = LivestockKind::goat,
                          .occurredAt = kLivestockNow,
                          .unit = QStringLiteral("lb")};
    EXPECT_EQ(mutator().topUpHerd(goats), 3);
    const auto rows = db().livestockEvents().select();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) {
        EXPECT_NE(r.livestockId, QStringLiteral("away"));
        EXPECT_FALSE(r.value);
        EXPECT_FALSE(r.unit);
    }
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON livestock_events "
                                "WHEN NEW.livestock_id = 'loose' BEGIN SELECT RAISE(ABORT, 'full'); END"));
    EXPECT_THROW(mutator().topUpHerd(goats), SqliteError);
    EXPECT_EQ(db().livestockEvents().count(), 3);
    EXPECT_EQ(mutator().topUpHerd({.propertyId = QStringLiteral("home"), .kind = LivestockKind::pig}), 0);
}

TEST_F(LivestockMutatorTest, QuickEventsUndoArchiveAndRestore) {
    const QString id = mutator().quickEvent(QStringLiteral("goat"), LivestockEventType::watered);
    EXPECT_EQ(db().livestockEvents().findById(id)->occurredAt, kLivestockNow);
    EXPECT_TRUE(mutator().deleteEvent(id));
    EXPECT_FALSE(mutator().deleteEvent(id));
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("\"entity_table\" = 'livestock_events'")), 1);
    // A listed event deleted keeps its row in the tombstone.
    const QString listed = mutator().quickEvent(QStringLiteral("goat"), LivestockEventType::fed);
    EXPECT_TRUE(mutator().removeEvent(listed));
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("row_id = ? AND payload_json IS NOT NULL"), {listed}),
              1);
    mutator().archive(QStringLiteral("goat"), ArchivedReason::sold,
                      QDateTime(QDate(2026, 5, 2), QTime(8, 0)));
    auto row = db().livestock().findById(QStringLiteral("goat"));
    EXPECT_EQ(row->status, LivestockStatus::archived);
    EXPECT_EQ(row->archivedReason, ArchivedReason::sold);
    EXPECT_EQ(row->archivedAt, dateOnly(QDate(2026, 5, 2)));
    mutator().restore(QStringLiteral("goat"));
    row = db().livestock().findById(QStringLiteral("goat"));
    EXPECT_EQ(row->status, LivestockStatus::active);
    EXPECT_FALSE(row->archivedReason);
    mutator().setFeedingPlan(QStringLiteral("goat"), QStringLiteral("dairyDoe"));
    EXPECT_EQ(db().livestock().findById(QStringLiteral("goat"))->breedingTraitsJson,
              QStringLiteral(R"({"feedingPlan":"dairyDoe"})"));
    mutator().setFeedingPlan(QStringLiteral("goat"), std::nullopt);
    EXPECT_FALSE(db().livestock().findById(QStringLiteral("goat"))->breedingTraitsJson);
    EXPECT_TRUE(mutator().deleteAnimal(QStringLiteral("goat")));
    EXPECT_EQ(db().livestock().count(), 0);
}

} // namespace
} // namespace vd
