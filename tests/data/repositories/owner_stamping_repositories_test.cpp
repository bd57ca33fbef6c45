/*
 * Checks which property a new finance entry or planting is stored under when the caller gives one,
 * gives null or gives nothing, and how varieties are looked up together with their crops. The
 * tests insert through the repositories and read property_id back with plain SQL, so they judge
 * what the table holds. The two kinds of row treat a given null differently, so the rule for one
 * cannot be carried over to the other.
 */
#include "data/core_test_rows.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/finance_entry_repository.h"
#include "data/repositories/planting_repository.h"
#include "data/repositories/variety_repository.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/plantings_table.h"
#include "data/variety_and_crop_lookup.h"

using namespace vd;
using vd::test::CoreServicesTest;

namespace {

class OwnerStampingTest : public CoreServicesTest {
protected:
    void SetUp() override {
        CoreServicesTest::SetUp();
        addProperty(QStringLiteral("P"), 200);
        addProperty(QStringLiteral("Q"), 100);
        // P is active while hiveQ and plotQ belong to Q. A stored Q therefore comes from the
        // caller or the related row, and a stored P from the fallback to the active property.
        ActivePropertyRepository(db()).store(QStringLiteral("P"));
        addHive(QStringLiteral("hiveQ"), QStringLiteral("Q"));
        addHive(QStringLiteral("hiveNone"));
        addZone(QStringLiteral("plotQ"), QStringLiteral("Q"));
        addVariety(QStringLiteral("V1"), QStringLiteral("C1"));
    }
    // Gives the raw column value, so a stored null can be told from a property id. The table name
    // is joined into the text because SQLite binds values, not names.
    SqlValue storedProperty(const QString& table, const QString& id) {
        return scalar(
            QStringLiteral("SELECT property_id FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {id});
    }
    static FinanceEntriesCompanion entry(const QString& id) {
        // The property and the relation are left unset, which is not the same as null: an unset
        // property is filled in on insert, a null one is kept.
        return FinanceEntriesCompanion{
            .id = id,
            .entryType = FinanceEntryType::expense,
            .amount = 12.5,
            .currencyCode = QStringLiteral("USD"),
            .occurredAt = at(kNow),
            .category = FinanceCategory::feed,
        };
    }
    static PlantingsCompanion planting(const QString& id) {
        return PlantingsCompanion{.id = id,
                                  .varietyId = QStringLiteral("V1"),
                                  .startedMethod = StartedMethod::directSow,
                                  .startedDate = at(kNow)};
    }
};

} // namespace

TEST_F(OwnerStampingTest, FinanceEntryOwnership) {
    struct Case {
        const char* name;
        std::function<void(FinanceEntriesCompanion&)> shape;
        SqlValue expected;
    };
    const std::vector<Case> cases = {
        {"present null is kept, no lookup",
         [](auto& e) {
             // A null set on purpose counts as an answer. The hive is named as well, so a lookup
             // made in spite of it would store Q.
             e.propertyId = Value<std::optional<QString>>::sqlNull();
             e.relatedEntityType = EntityType::hive;
             e.relatedEntityId = QStringLiteral("hiveQ");
         },
         SqlValue{}},
        {"present value is kept", [](auto& e) { e.propertyId = QStringLiteral("Q"); }, QStringLiteral("Q")},
        {"related hive of Q wins over the active property",
         [](auto& e) {
             e.relatedEntityType = EntityType::hive;
             e.relatedEntityId = QStringLiteral("hiveQ");
         },
         QStringLiteral("Q")},
        {"related hive without a property: active",
         [](auto& e) {
             e.relatedEntityType = EntityType::hive;
             e.relatedEntityId = QStringLiteral("hiveNone");
         },
         QStringLiteral("P")},
        {"related row missing: active",
         [](auto& e) {
             e.relatedEntityType = EntityType::flock;
             e.relatedEntityId = QStringLiteral("nope");
         },
         QStringLiteral("P")},
        {"type without an owner table: active",
         [](auto& e) {
             // hiveQ is the id of a real hive, so searching the hives whatever the type says would
             // give Q and fail the case.
             e.relatedEntityType = EntityType::bird;
             e.relatedEntityId = QStringLiteral("hiveQ");
         },
         QStringLiteral("P")},
        {"type financeEntry: active",
         [](auto& e) {
             e.relatedEntityType = EntityType::financeEntry;
             e.relatedEntityId = QStringLiteral("hiveQ");
         },
         QStringLiteral("P")},
        {"no relation: active", [](auto&) {}, QStringLiteral("P")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids run from F0 to F7, so the cases can share one table.
        auto values = entry(QStringLiteral("F%1").arg(n++));
        c.shape(values);
        FinanceEntryRepository(db()).insert(values);
        EXPECT_EQ(storedProperty(QStringLiteral("finance_entries"), values.id.value()), c.expected);
    }
    // With no property left to be active, the entry is stored without one. P and Q stay archived
    // from here on, so this has to come after the cases that expect P.
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    FinanceEntryRepository(db()).insert(entry(QStringLiteral("orphan")));
    EXPECT_EQ(storedProperty(QStringLiteral("finance_entries"), QStringLiteral("orphan")), SqlValue{});
}

TEST_F(OwnerStampingTest, PlantingOwnership) {
    auto fromPlot = planting(QStringLiteral("a"));
    // A planting does not keep a null property when its plot has one: plotQ gives Q.
    fromPlot.propertyId = Value<std::optional<QString>>::sqlNull();
    fromPlot.zoneId = QStringLiteral("plotQ");
    PlantingRepository(db()).insert(fromPlot);
    EXPECT_EQ(storedProperty(QStringLiteral("plantings"), QStringLiteral("a")),
              SqlValue(QStringLiteral("Q")));

    auto unknownPlot = planting(QStringLiteral("b"));
    unknownPlot.zoneId = Value<std::optional<QString>>::sqlNull();
    PlantingRepository(db()).insert(unknownPlot);
    EXPECT_EQ(storedProperty(QStringLiteral("plantings"), QStringLiteral("b")),
              SqlValue(QStringLiteral("P")));

    auto given = planting(QStringLiteral("c"));
    given.propertyId = QStringLiteral("Q");
    PlantingRepository(db()).insert(given);
    EXPECT_EQ(storedProperty(QStringLiteral("plantings"), QStringLiteral("c")),
              SqlValue(QStringLiteral("Q")));

    EXPECT_EQ(PlantingRepository(db()).owningPropertyId(QStringLiteral("missing")), QStringLiteral("P"));
    // given still has the id c, which is taken by now, so a second insert has to fail and not
    // overwrite the row.
    EXPECT_THROW(PlantingRepository(db()).insert(given), SqliteError) << "a plain insert";
}

TEST_F(OwnerStampingTest, VarietyAndCropLookup) {
    addVariety(QStringLiteral("V2"), QStringLiteral("C1"));
    addVariety(QStringLiteral("V3"), QStringLiteral("C2"));
    // V1 asked for twice, V3 and an id without a row give two varieties, V1 and V3, and their
    // crops C1 and C2. V2 shares C1 but was not asked for, so it would show as a third variety.
    const auto lookup = VarietyRepository(db()).withCrops(
        {QStringLiteral("V1"), QStringLiteral("V1"), QStringLiteral("V3"), QStringLiteral("ghost")});
    EXPECT_EQ(lookup.varieties.size(), 2u);
    EXPECT_EQ(lookup.crops.size(), 2u);
    EXPECT_EQ(lookup.crops.at(QStringLiteral("C2")).name, QStringLiteral("Crop C2"));
    EXPECT_TRUE(VarietyRepository(db()).withCrops({QStringLiteral("ghost")}).varieties.empty());
    EXPECT_TRUE(VarietyRepository(db()).withCrops({}).crops.empty());
}
