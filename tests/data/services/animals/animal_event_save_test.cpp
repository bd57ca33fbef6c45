#include "data/services/animals/animal_event_save.h"

#include "data/api/on_data.h"
#include "data/services/animals/livestock_mutator.h"
#include "data/services/animals/poultry_mutator.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/flock_events_table.h"
#include "data/tables/treatments_table.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

namespace vd {
namespace {

using namespace vd::test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const QDateTime kWhen(QDate(2026, 5, 20), QTime(10, 0));

// One save for the three kinds: an animal, a bird and a flock, each with its own table of events.
enum class Owner { animal, bird, flock };

struct Attempt {
    std::optional<QString> editId{};
    QString ownerId{};
    std::optional<double> value{};
    std::optional<double> cost{};
};

class AnimalEventSaveTest : public ::testing::Test {
protected:
    AnimalEventSaveTest() {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addAnimal(db(), {.id = "goat", .propertyId = QStringLiteral("home")});
        addFlock(db(), QStringLiteral("flock"), QStringLiteral("Layers"), QStringLiteral("home"));
        addBird(db(), QStringLiteral("hen"), QStringLiteral("flock"));
    }
    GardenDatabase& db() { return temp.db(); }

    static QString idOf(Owner owner) {
        switch (owner) {
        case Owner::animal:
            return QStringLiteral("goat");
        case Owner::bird:
            return QStringLiteral("hen");
        case Owner::flock:
            return QStringLiteral("flock");
        }
        return {};
    }
    // A treatment event where the kind takes one, so a cost is written where the kind keeps one.
    Result<QString> save(Owner owner, const Attempt& a) {
        const auto newId = [this] { return QStringLiteral("row-%1").arg(++ids); };
        return caughtFailure([&] {
            switch (owner) {
            case Owner::animal:
                return LivestockMutator(db(), newId)
                    .saveEvent({.editId = a.editId,
                                .livestockId = a.ownerId,
                                .type = LivestockEventType::treatedManual,
                                .occurredAt = kWhen,
                                .value = a.value,
                                .cost = a.cost,
                                .currencyCode = QStringLiteral("EUR")})
                    .eventId;
            case Owner::bird:
                return PoultryMutator(db(), newId)
                    .saveBirdEvent({.editId = a.editId,
                                    .birdId = a.ownerId,
                                    .type = BirdEventType::treatedManual,
                                    .occurredAt = kWhen,
                                    .value = a.value})
                    .eventId;
            case Owner::flock:
                return PoultryMutator(db(), newId)
                    .saveFlockEvent({.editId = a.editId,
                                     .flockId = a.ownerId,
                                     .type = FlockEventType::treatedManual,
                                     .occurredAt = kWhen,
                                     .value = a.value,
                                     .cost = a.cost,
                                     .currencyCode = QStringLiteral("EUR")})
                    .eventId;
            }
            return QString();
        });
    }
    int rows(const char* table) {
        return int(db().select(QStringLiteral("SELECT 1 FROM %1").arg(QString::fromLatin1(table))).size());
    }
    int events() { return rows("livestock_events") + rows("bird_events") + rows("flock_events"); }

    TempDatabase temp;
    int ids = 0;
};

TEST_F(AnimalEventSaveTest, AnimalsBirdsAndFlocksRefuseTheSameFaultsWithTheSameFailure) {
    struct Case {
        const char* name;
        Attempt attempt;
        const char* message; // "%1": the kind's own word
    };
    const Case cases[] = {
        {"an amount that is not a number", {.value = kNaN}, "Enter the amount as a number."},
        {"an endless amount", {.value = kInfinity}, "Enter the amount as a number."},
        {"a record deleted meanwhile",
         {.ownerId = QStringLiteral("gone"), .value = 2.0},
         "The %1 was deleted meanwhile."},
        {"a correction of an event deleted meanwhile",
         {.editId = QStringLiteral("gone"), .value = 2.0},
         "The event was deleted meanwhile."},
    };
    for (const auto& [owner, word] : {std::pair{Owner::animal, "animal"}, std::pair{Owner::bird, "bird"},
                                      std::pair{Owner::flock, "flock"}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(word) + ": " + c.name);
            Attempt attempt = c.attempt;
            if (attempt.ownerId.isEmpty())
                attempt.ownerId = idOf(owner);
            const auto answer = save(owner, attempt);
            ASSERT_FALSE(answer.ok());
            EXPECT_EQ(answer.failure().kind, FailureKind::refused);
            EXPECT_EQ(answer.failure().message,
                      QString::fromLatin1(c.message).arg(QString::fromLatin1(word)));
            EXPECT_EQ(events(), 0);
            EXPECT_EQ(rows("treatments") + rows("finance_entries"), 0);
        }
}

// A cost that is not a number writes the event but no expense, for a flock as for an animal.
TEST_F(AnimalEventSaveTest, ACostThatIsNotANumberWritesNoExpense) {
    for (const Owner owner : {Owner::animal, Owner::flock})
        for (const double cost : {kNaN, kInfinity, -4.0}) {
            SCOPED_TRACE(idOf(owner).toStdString() + " " + std::to_string(cost));
            const int before = events();
            ASSERT_TRUE(save(owner, {.ownerId = idOf(owner), .cost = cost}).ok());
            EXPECT_EQ(events(), before + 1);
            EXPECT_EQ(rows("finance_entries"), 0);
        }
    ASSERT_TRUE(save(Owner::flock, {.ownerId = idOf(Owner::flock), .cost = 12.5}).ok());
    EXPECT_EQ(rows("finance_entries"), 1);
}

} // namespace
} // namespace vd
