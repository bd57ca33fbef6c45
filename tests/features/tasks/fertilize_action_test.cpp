/*
 * Runs the action of a feeding reminder aimed at a planting and checks that the fertilizer log
 * sheet comes up, and that dismissing it makes the action answer false. The crop, planting and
 * reminder rows go in before the screen opens. The action then runs as a coroutine while a modal
 * driver closes the sheet for it.
 */
#include "features/tasks/tasks_screen_fixture.h"

#include "features/plants/care/log_fertilizer_sheet.h"
#include "features/tasks/reminder_actions.h"
#include "shared/in_window_dialog.h"
#include "support/modal_driver.h"
#include "support/plant_rows.h"
#include "support/planting_row.h"

namespace vd::test {
namespace {

class FertilizeActionTest : public TasksScreenTest {};

TEST_F(FertilizeActionTest, AFeedingReminderOpensThePlantScreensLogSheetForItsPlanting) {
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    addPlantRow(db(), {.id = QStringLiteral("p1"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .propertyId = QStringLiteral("home")});
    add({.id = QStringLiteral("feed"),
         .title = QStringLiteral("Feed the tomatoes"),
         .notes = QStringLiteral("[cat-fert-vegetable-2026-W20]"),
         .targetType = EntityType::planting,
         .targetId = QStringLiteral("p1")});
    openTasks();
    bool sheetOpened = false;
    // Set up before the action starts, because the action ends only after something closes its
    // sheet.
    ModalDriver driver([&](QWidget* modal) {
        auto* sheet = modal->findChild<LogFertilizerSheet*>();
        // The sheet may sit inside the modal or be the modal itself, so both are tried; for
        // another modal sheetOpened stays false.
        if (!sheet && (sheet = qobject_cast<LogFertilizerSheet*>(modal)) == nullptr)
            return;
        sheetOpened = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    auto result = std::make_shared<std::optional<bool>>();
    auto task = [](QPointer<QWidget> ctx, ProviderContainer* c, Reminder r,
                   std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
        *out = (co_await runReminderAction(ctx, c, r)).valueOr(false);
    };
    task(QPointer<QWidget>(screen), container.get(), *reminder(db(), QStringLiteral("feed")), result);
    // The shared slot outlives this test body if the wait times out while the coroutine is still
    // suspended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 3000)) << "the action did not end";
    EXPECT_TRUE(sheetOpened);
    EXPECT_EQ(**result, false) << "nothing was logged";
}

} // namespace
} // namespace vd::test
