#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/row_actions/row_action_menu.h"

#include "support/modal_driver.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(RowActionMenu, OffersEditOnlyWhenGivenAndRunsTheChosenAction) {
    int edits = 0, deletes = 0;
    RowActionMenu both([&] { ++edits; }, [&] { ++deletes; });
    EXPECT_EQ(both.toolTip(), QStringLiteral("Edit or delete"));
    ASSERT_EQ(both.menu()->actions().size(), 2);
    EXPECT_EQ(both.menu()->actions().at(0)->text(), QStringLiteral("Edit"));
    both.editAction()->trigger();
    both.deleteAction()->trigger();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(deletes, 1);

    RowActionMenu deleteOnly(nullptr, [&] { ++deletes; });
    ASSERT_EQ(deleteOnly.menu()->actions().size(), 1);
    EXPECT_EQ(deleteOnly.menu()->actions().at(0)->data().toString(), QStringLiteral("delete"));
    EXPECT_EQ(deleteOnly.editAction(), nullptr);
}

TEST(ConfirmDeleteDialog, TrueOnlyWhenTheUserConfirms) {
    struct Case {
        const char* what;
        std::function<void(ConfirmDeleteDialog*)> answer;
        bool expected;
    };
    const std::vector<Case> cases{
        {"delete", [](ConfirmDeleteDialog* d) { d->deleteButton()->click(); }, true},
        {"cancel", [](ConfirmDeleteDialog* d) { d->cancelButton()->click(); }, false},
        {"closed otherwise", [](ConfirmDeleteDialog* d) { d->reject(); }, false},
    };
    QWidget window;
    window.show();
    for (const auto& c : cases) {
        QString title, message;
        test::ModalDriver driver1([&](QWidget* modal) {
            auto* dialog = qobject_cast<ConfirmDeleteDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text();
            message = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text();
            c.answer(dialog);
        });
        EXPECT_EQ(confirmDeleteDialog(&window, QStringLiteral("This harvest will be removed.")), c.expected)
            << c.what;
        EXPECT_EQ(title, QStringLiteral("Delete this entry?"));
        EXPECT_EQ(message, QStringLiteral("This harvest will be removed."));
    }
}

TEST(ConfirmDeleteDialog, TakesAnotherTitleWithoutAMessage) {
    ConfirmDeleteDialog dialog(nullptr, QString(), QStringLiteral("Delete this photo?"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("Delete this photo?"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("dialogMessage")), nullptr);
}

} // namespace
} // namespace vd
