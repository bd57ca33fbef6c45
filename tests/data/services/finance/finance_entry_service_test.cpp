#include "data/services/finance/finance_entry_service.h"

#include "data/db/change_hub.h"
#include "data/db/connection.h"
#include "data/errors.h"
#include "data/services/finance/equipment_service.h"
#include "data/services/finance/public/finance_api.h"
#include "data/services/photos/photo_service.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/photos_table.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"
#include "support/test_images.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class FinanceEntryServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    FinanceEntryService service() {
        return FinanceEntryService(db(), zone, [this] { return QStringLiteral("log-%1").arg(++ids); });
    }
    static Money usd(const char* text) {
        return *Money::parse(QString::fromLatin1(text), QStringLiteral("USD"));
    }
    FinanceEntryDraft draft(const char* amount = "12.50") {
        return FinanceEntryDraft{.amount = usd(amount), .day = QDate(2026, 5, 20)};
    }
    int entryCount() { return static_cast<int>(db().financeEntries().count()); }

    TempDatabase temp;
    QTimeZone zone{"America/New_York"};
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0), QTimeZone("UTC"))};
    int ids = 0;
};

TEST_F(FinanceEntryServiceTest, ANewEntryIsDatedAtNoonOfItsDayAndStampedWithThePlace) {
    ASSERT_TRUE(service().insert(QStringLiteral("e1"), QStringLiteral("USD"), draft()));
    const auto row = db().financeEntries().findById(QStringLiteral("e1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->occurredAt, QDateTime(QDate(2026, 5, 20), QTime(12, 0), zone));
    EXPECT_EQ(service().dayOf(*row), QDate(2026, 5, 20));
    EXPECT_EQ(row->amount, 12.5);
    EXPECT_EQ(row->propertyId, QStringLiteral("home"));
    // The same sheet saving twice: one row.
    EXPECT_FALSE(service().insert(QStringLiteral("e1"), QStringLiteral("USD"), draft()));
    EXPECT_EQ(entryCount(), 1);
}

TEST_F(FinanceEntryServiceTest, RefusedDraftsWriteNothing) {
    FinanceEntryDraft noAmount = draft();
    noAmount.amount.reset();
    FinanceEntryDraft otherCurrency = draft();
    otherCurrency.amount = *Money::parse(QStringLiteral("3"), QStringLiteral("EUR"));
    for (const auto& d : {noAmount, otherCurrency})
        EXPECT_THROW(service().insert(QStringLiteral("x"), QStringLiteral("USD"), d), InvalidDataException);
    EXPECT_EQ(entryCount(), 0);
}

TEST_F(FinanceEntryServiceTest, ASharedChoiceAndAVetCostStoreNoPropertyAndNoQuantity) {
    FinanceEntryDraft d = draft();
    d.category = FinanceCategory::vetMedical;
    d.quantity = 3;
    d.quantityUnit = QStringLiteral("bag");
    d.unitPrice = usd("1");
    d.propertyId = std::optional<QString>();
    service().insert(QStringLiteral("vet"), QStringLiteral("USD"), d);
    const auto row = db().financeEntries().findById(QStringLiteral("vet"));
    EXPECT_FALSE(row->propertyId);
    EXPECT_FALSE(row->quantity);
    EXPECT_FALSE(row->quantityUnit);
    EXPECT_FALSE(row->unitPrice);
}

TEST_F(FinanceEntryServiceTest, AnEditAsksBeforeOverwritingAChangeMadeElsewhere) {
    service().insert(QStringLiteral("e1"), QStringLiteral("EUR"),
                     FinanceEntryDraft{.amount = *Money::parse(QStringLiteral("5"), QStringLiteral("EUR")),
                                       .day = QDate(2026, 5, 1)});
    const FinanceEntry loaded = *service().find(QStringLiteral("e1"));
    db().execute(QStringLiteral("UPDATE finance_entries SET notes = 'elsewhere' WHERE id = 'e1'"));
    FinanceEntryDraft edit{.amount = *Money::parse(QStringLiteral("7.25"), QStringLiteral("EUR")),
                           .day = QDate(2026, 5, 2)};
    EXPECT_EQ(service().update(loaded, edit), FinanceEditOutcome::changedElsewhere);
    EXPECT_EQ(service().find(QStringLiteral("e1"))->amount, 5.0);
    EXPECT_EQ(service().update(loaded, edit, true), FinanceEditOutcome::saved);
    const auto row = *service().find(QStringLiteral("e1"));
    EXPECT_EQ(row.amount, 7.25);
    EXPECT_EQ(row.currencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(service().dayOf(row), QDate(2026, 5, 2));
    // Unchanged since loaded: saved at once.
    EXPECT_EQ(service().update(row, edit), FinanceEditOutcome::saved);
    db().execute(QStringLiteral("DELETE FROM finance_entries"));
    EXPECT_THROW(service().update(row, edit), StateError);
}

TEST_F(FinanceEntryServiceTest, DeletingLeavesATombstoneAndTakesThePhotos) {
    QTemporaryDir documents;
    StandardFolders::overrideDocuments(documents.path());
    QTemporaryDir picked;
    const QString source = picked.filePath(QStringLiteral("receipt.jpg"));
    ASSERT_TRUE(writeFile(source, twoToneJpeg(40, 30)));
    service().insert(QStringLiteral("e1"), QStringLiteral("USD"), draft());
    const auto photo =
        PhotoService(db()).saveImageFile(source, QStringLiteral("e1"), EntityType::financeEntry);
    ASSERT_TRUE(photo);
    const QString file = *PhotoService::absolutePathFor(photo->filePath);
    EXPECT_TRUE(service().remove(QStringLiteral("e1")));
    EXPECT_EQ(entryCount(), 0);
    EXPECT_EQ(db().photos().count(), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("entity_table = 'finance_entries' AND row_id = 'e1'")),
              1);
    EXPECT_FALSE(service().remove(QStringLiteral("e1")));
    StandardFolders::clearOverrides();
}

TEST_F(FinanceEntryServiceTest, AnEquipmentServiceIsLoggedOnceWithTheEntry) {
    const QString tractor = EquipmentService(db()).addEquipment(
        {.name = QStringLiteral("Tractor"), .category = EquipmentCategory::tractor});
    FinanceEntryDraft d = draft("120");
    d.category = FinanceCategory::equipment;
    d.relatedEntityType = EntityType::equipment;
    d.relatedEntityId = tractor;
    d.logEquipmentService = true;
    service().insert(QStringLiteral("e1"), QStringLiteral("USD"), d);
    const auto logs = EquipmentService(db()).serviceLogs(tractor);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].cost, 120.0);
    EXPECT_EQ(logs[0].description, QStringLiteral("Equipment"));
    EXPECT_EQ(entryCount(), 1);
    // An edit adds no further log.
    service().update(*service().find(QStringLiteral("e1")), d);
    EXPECT_EQ(EquipmentService(db()).serviceLogs(tractor).size(), 1u);
}

// A finance insert that the database refuses takes the equipment row or log down with it.
TEST_F(FinanceEntryServiceTest, ARefusedExpenseLeavesNoEquipmentRow) {
    db().execute(QStringLiteral("CREATE TRIGGER refuse_finance BEFORE INSERT ON finance_entries "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EquipmentService equipment(db());
    EXPECT_ANY_THROW(equipment.addEquipment({.name = QStringLiteral("Tiller"),
                                             .category = EquipmentCategory::tiller,
                                             .purchasePrice = 850,
                                             .logAsExpense = true}));
    EXPECT_EQ(db().equipment().count(), 0);
    db().execute(QStringLiteral("DROP TRIGGER refuse_finance"));
    const QString id =
        equipment.addEquipment({.name = QStringLiteral("Tiller"), .category = EquipmentCategory::tiller});
    db().execute(QStringLiteral("CREATE TRIGGER refuse_finance BEFORE INSERT ON finance_entries "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(equipment.addServiceLog({.equipmentId = id,
                                              .description = QStringLiteral("Oil"),
                                              .cost = 45,
                                              .occurredAt = Clock::now(),
                                              .logAsExpense = true}));
    EXPECT_TRUE(equipment.serviceLogs(id).empty());
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// What a list re-reads after a write: the ids written, through the ledger façade; a write the
// table layer cannot name the rows of tells of any entry.
TEST_F(FinanceEntryServiceTest, AWriteNamesTheEntriesItChanged) {
    const auto shared = std::make_shared<GardenDatabase>(temp.path());
    FinanceApi api(shared);
    QObject context;
    std::vector<std::optional<QStringList>> heard;
    api.whenEntriesChange(&context, [&](const std::optional<QStringList>& ids) { heard.push_back(ids); });
    const auto heardAfter = [&](const std::function<void()>& write) {
        heard.clear();
        write();
        shared->connection()->hub()->flush();
        return heard;
    };
    using Heard = std::vector<std::optional<QStringList>>;
    EXPECT_EQ(heardAfter([&] { service().insert(QStringLiteral("e1"), QStringLiteral("USD"), draft()); }),
              (Heard{QStringList{"e1"}}));
    EXPECT_EQ(heardAfter([&] { service().insert(QStringLiteral("e2"), QStringLiteral("USD"), draft("3")); }),
              (Heard{QStringList{"e2"}}));
    const auto loaded = *db().financeEntries().findById(QStringLiteral("e1"));
    EXPECT_EQ(heardAfter([&] { (void)service().update(loaded, draft("9"), false); }),
              (Heard{QStringList{"e1"}}));
    EXPECT_EQ(heardAfter([&] { service().remove(QStringLiteral("e2")); }), (Heard{QStringList{"e2"}}));
    EXPECT_EQ(
        heardAfter([&] { db().customStatement(QStringLiteral("UPDATE finance_entries SET notes = 'x'")); }),
        (Heard{std::nullopt}));
    // A write elsewhere is not heard.
    EXPECT_EQ(
        heardAfter([&] { db().customStatement(QStringLiteral("UPDATE weather_samples SET temp_f = 1")); }),
        Heard{});
}

} // namespace
} // namespace vd
