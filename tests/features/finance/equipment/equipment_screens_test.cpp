/*
 * Drives the equipment list, detail page and edit sheet against a real SQL database, checking both
 * the texts on screen and the rows left behind. The fixture seeds one profile and three
 * properties, the service writes the equipment, and a screen is then pushed on the navigator. The
 * screens fill in after they are opened, so tests poll with waitFor before they read a label.
 * Failed writes are forced with triggers that abort the statement, which must be dropped again
 * before the retry. Widgets are found by object name, so renaming one in a screen breaks the
 * lookups here.
 */
#include "data/reference/currency_by_country.h"
#include "data/services/finance/equipment_service.h"
#include "features/finance/equipment/equipment_detail_screen.h"
#include "features/finance/equipment/equipment_edit_sheet.h"
#include "features/finance/equipment/equipment_list_screen.h"
#include "shared/in_window_dialog.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Shared ground for the tests: seeded rows, a service with predictable ids, and helpers that read
// texts out of a screen.
class EquipmentScreensTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        exec("INSERT INTO user_profile (id, currency_code_override) VALUES ('u1', 'USD')");
        // The archived property lets a test attach equipment to a location that is no longer
        // active.
        exec("INSERT INTO properties (id, user_profile_id, name, status) VALUES ('home', 'u1', 'Home', "
             "'active'), "
             "('barn', 'u1', 'Barn', 'active'), ('old', 'u1', 'Old farm', 'archived')");
        showRoot(new Page(QStringLiteral("Home")));
    }
    void exec(const char* sql) { db().execute(QString::fromUtf8(sql)); }
    // The query must name its result n, because the value is read by that column name.
    int count(const char* sql) {
        return static_cast<int>(db().selectFirst(QString::fromUtf8(sql))->integer(QStringLiteral("n")));
    }
    // A new service is built on each call, but the ids come from the fixture's counter. Two calls
    // to add() therefore give id1 and id2, where a counter inside the service would start again
    // and collide.
    EquipmentService service() {
        return EquipmentService(db(), [this] { return QStringLiteral("id%1").arg(++m_ids); });
    }
    QString add(NewEquipment e) { return service().addEquipment(e); }
    // Waits for the named modal dialog and clicks one of its buttons. It tries 400 times with 5 ms
    // between, about two seconds, and qWait keeps the event loop running so that the dialog can
    // open. Some other modal is waited out, but the right dialog without the button gives false at
    // once.
    static bool answer(const char* dialog, const char* button) {
        for (int i = 0; i < 400; ++i) {
            QWidget* modal = activeModal();
            if (modal && modal->objectName() == QLatin1String(dialog)) {
                if (auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(button))) {
                    b->click();
                    return true;
                }
                return false;
            }
            QTest::qWait(5);
        }
        return false;
    }
    // Gives an empty string while the tile does not exist yet, so it also serves as a wait
    // condition.
    static QString subtitleOf(QWidget* screen, const QString& id) {
        auto* tile = screen->findChild<QPushButton*>(QStringLiteral("equipmentTile_") + id);
        return tile ? tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text() : QString();
    }
    // Finds the row by its English label, so the tests depend on the English texts. Empty means
    // that the row is not there yet.
    static QString costOf(QWidget* detail) {
        for (auto* row : detail->findChildren<QWidget*>(QStringLiteral("detailRow")))
            if (row->findChild<QLabel*>(QStringLiteral("detailLabel"))->text() ==
                QStringLiteral("Cost to date"))
                return row->findChild<QLabel*>(QStringLiteral("detailValue"))->text();
        return {};
    }
    // Returns once some cost is shown, not necessarily the final one. A timeout is recorded as a
    // failure, but the page is still returned.
    EquipmentDetailScreen* openDetail(const QString& id) {
        auto* detail = new EquipmentDetailScreen(id, m_container.get());
        m_navigator->push(detail);
        EXPECT_TRUE(waitFor([&] { return !costOf(detail).isEmpty(); }));
        return detail;
    }
    int m_ids = 0;
};

TEST_F(EquipmentScreensTest, NoEquipmentShowsTheEmptyStateAndTheAddButton) {
    auto* screen = new EquipmentListScreen(m_container.get());
    m_navigator->push(screen);
    auto* empty = screen->findChild<QWidget*>(QStringLiteral("equipmentEmptyState"));
    ASSERT_TRUE(waitFor([&] { return empty->isVisible(); }));
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("addEquipmentButton"))->isVisible());
}

TEST_F(EquipmentScreensTest, TilesShowCategoryStatusAndOnlyARunningWarranty) {
    const QString tractor =
        add({.name = QStringLiteral("Old Deere"), .category = EquipmentCategory::tractor});
    // Only the status is passed. The tile must still say Tractor afterwards, so fields left out of
    // an update keep their values.
    service().updateEquipment(tractor, {.status = EquipmentStatus::retired});
    const QString splitter = add({.name = QStringLiteral("Splitter"),
                                  .category = EquipmentCategory::other,
                                  .customCategoryLabel = QStringLiteral("Wood splitter"),
                                  .warrantyExpiresAt = QDateTime::currentDateTime().addYears(1)});
    const QString pump = add({.name = QStringLiteral("Pump"),
                              .category = EquipmentCategory::irrigationPump,
                              .warrantyExpiresAt = QDateTime::currentDateTime().addDays(-3),
                              .propertyId = QStringLiteral("old")});
    const QString plain = add({.name = QStringLiteral("Thing"), .category = EquipmentCategory::other});
    auto* screen = new EquipmentListScreen(m_container.get());
    m_navigator->push(screen);
    // The first filled tile marks the list as loaded; the other tiles are then read without a wait
    // of their own.
    ASSERT_TRUE(waitFor([&] { return !subtitleOf(screen, tractor).isEmpty(); }));
    EXPECT_EQ(subtitleOf(screen, tractor), QStringLiteral("Tractor · Retired"));
    // Only the start is compared, because the date that follows depends on the day of the run.
    EXPECT_TRUE(
        subtitleOf(screen, splitter).startsWith(QStringLiteral("Wood splitter · Under warranty until ")));
    // Past warranty, and a record of a location no longer active, still listed.
    EXPECT_EQ(subtitleOf(screen, pump), QStringLiteral("Irrigation pump"));
    EXPECT_EQ(subtitleOf(screen, plain), QStringLiteral("Other"));
    auto* title = screen->findChild<QPushButton*>(QStringLiteral("equipmentTile_") + tractor)
                      ->findChild<QLabel*>(QStringLiteral("tileTitle"));
    EXPECT_TRUE(title->font().strikeOut());
}

TEST_F(EquipmentScreensTest, CostToDateIsThePriceAndEveryCostInTheCurrencysDigits) {
    const QString id = add({.name = QStringLiteral("Extractor"),
                            .category = EquipmentCategory::extractor,
                            .purchasePrice = 1200.0});
    service().addServiceLog({.equipmentId = id,
                             .description = QStringLiteral("Belt"),
                             .cost = 50.0,
                             .occurredAt = QDateTime::currentDateTime()});
    // A log without a cost must add nothing: 1200 + 50 stays 1250.
    service().addServiceLog({.equipmentId = id,
                             .description = QStringLiteral("Clean"),
                             .occurredAt = QDateTime::currentDateTime()});
    // The three currencies have two, zero and three decimals. The code is changed by plain SQL, so
    // the profile provider is invalidated by hand before the next page opens.
    for (const char* code : {"USD", "JPY", "KWD"}) {
        db().execute(QStringLiteral("UPDATE user_profile SET currency_code_override = ?"),
                     {QString::fromLatin1(code)});
        m_container->invalidate(userProfileProvider);
        auto* detail = openDetail(id);
        const QString expected = moneyFormat(QString::fromLatin1(code)).format(1250.0);
        // openDetail accepts any text, so the amount in the right currency needs its own wait.
        EXPECT_TRUE(waitFor([&] { return costOf(detail) == expected; }))
            << code << " " << costOf(detail).toStdString();
        m_navigator->pop();
    }
    EXPECT_EQ(moneyFormat(QStringLiteral("JPY")).decimalDigits(), 0);
    EXPECT_EQ(moneyFormat(QStringLiteral("KWD")).decimalDigits(), 3);
}

TEST_F(EquipmentScreensTest, DeletingRecordsTombstonesForTheMachineAndItsLogsAndKeepsItsExpenses) {
    // Logging the purchase as an expense creates the one finance entry that must survive the
    // deletion at the end.
    const QString id = add({.name = QStringLiteral("Milker"),
                            .category = EquipmentCategory::milker,
                            .purchasePrice = 300.0,
                            .logAsExpense = true});
    service().addServiceLog({.equipmentId = id,
                             .description = QStringLiteral("Seals"),
                             .cost = 20.0,
                             .occurredAt = QDateTime::currentDateTime()});
    auto* detail = openDetail(id);
    // Taken with the detail page on top, so depth - 1 later means that this page has closed.
    const int depth = m_navigator->depth();

    // A failed deletion keeps the page with its message.
    exec("CREATE TRIGGER keep_equipment BEFORE DELETE ON equipment BEGIN SELECT RAISE(ABORT, 'kept'); END");
    detail->findChild<QPushButton*>(QStringLiteral("deleteEquipmentButton"))->click();
    ASSERT_TRUE(answer("deleteEquipmentDialog", "confirmAccept"));
    auto* message = detail->findChild<QLabel*>(QStringLiteral("equipmentMessage"));
    EXPECT_TRUE(waitFor([&] { return !message->isHidden() && !message->text().isEmpty(); }));
    EXPECT_EQ(m_navigator->depth(), depth);
    // The trigger guards only the equipment table. The surviving log shows that the logs are not
    // lost when the machine itself cannot be deleted.
    EXPECT_EQ(count("SELECT COUNT(*) n FROM equipment_service_logs"), 1);

    exec("DROP TRIGGER keep_equipment");
    detail->findChild<QPushButton*>(QStringLiteral("deleteEquipmentButton"))->click();
    ASSERT_TRUE(answer("deleteEquipmentDialog", "confirmAccept"));
    EXPECT_TRUE(waitFor([&] { return m_navigator->depth() == depth - 1; }));
    EXPECT_EQ(count("SELECT COUNT(*) n FROM equipment"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) n FROM equipment_service_logs"), 0);
    // One for the machine and one for its log. A leftover from the refused attempt would make the
    // count higher.
    EXPECT_EQ(count("SELECT COUNT(*) n FROM deleted_rows WHERE entity_table IN ('equipment', "
                    "'equipment_service_logs')"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) n FROM finance_entries"), 1);
}

TEST_F(EquipmentScreensTest, EditingKeepsALocationNoLongerActiveAndAFailedSaveKeepsTheSheet) {
    const QString id = add({.name = QStringLiteral("Tiller"),
                            .category = EquipmentCategory::tiller,
                            .purchasePrice = 12.5,
                            .propertyId = QStringLiteral("old")});
    const auto record = service().list().front();
    EquipmentEditSheet sheet(record, m_container.get());
    EXPECT_EQ(sheet.findChild<QLineEdit*>(QStringLiteral("priceField"))->text(), QStringLiteral("12.5"));
    // Connected before the first click, so a signal from the failed save would be counted too.
    QSignalSpy finished(&sheet, &EquipmentEditSheet::finished);

    exec("CREATE TRIGGER refuse_edit BEFORE UPDATE ON equipment BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sheet.findChild<QLineEdit*>(QStringLiteral("nameField"))->setText(QStringLiteral("Rotary tiller"));
    sheet.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    auto* message = sheet.findChild<QLabel*>(QStringLiteral("sheetMessage"));
    // The sheet is never shown, so isVisible would be false for its children whatever their state;
    // isHidden tells whether the label itself was hidden.
    EXPECT_TRUE(waitFor([&] { return !message->isHidden(); }));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(sheet.findChild<QLineEdit*>(QStringLiteral("nameField"))->text(),
              QStringLiteral("Rotary tiller"));

    exec("DROP TRIGGER refuse_edit");
    sheet.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    // Exactly one signal over both attempts: none for the refusal, one for the success.
    EXPECT_TRUE(waitFor([&] { return finished.count() == 1; }));
    const auto saved = service().list().front();
    EXPECT_EQ(saved.name, QStringLiteral("Rotary tiller"));
    EXPECT_EQ(saved.propertyId, std::optional<QString>(QStringLiteral("old")));
    EXPECT_EQ(saved.purchasePrice, std::optional<double>(12.5));
    (void)id;
}

// An absent price and an empty text stand for each other in both directions. Text that is no
// number, such as a lone point, reads as no price and not as zero.
TEST_F(EquipmentScreensTest, PriceTextsReadAndShowAsTyped) {
    EXPECT_EQ(EquipmentEditSheet::priceText(1200.0), QStringLiteral("1200"));
    EXPECT_EQ(EquipmentEditSheet::priceText(1200.5), QStringLiteral("1200.5"));
    EXPECT_EQ(EquipmentEditSheet::priceText(std::nullopt), QString());
    EXPECT_EQ(EquipmentEditSheet::readPrice(QStringLiteral(" 45 ")), std::optional<double>(45.0));
    EXPECT_EQ(EquipmentEditSheet::readPrice(QStringLiteral(".")), std::nullopt);
    EXPECT_EQ(EquipmentEditSheet::readPrice(QStringLiteral("1.2.3")), std::nullopt);
    EXPECT_EQ(EquipmentEditSheet::readPrice(QString()), std::nullopt);
}

} // namespace
} // namespace vd
