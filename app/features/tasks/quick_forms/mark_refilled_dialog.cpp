/*
 * Asks the user to confirm the refill of a fertigation tank, with an optional poured amount, and
 * reports whether it was logged. The coroutine builds the dialog in the user's units and waits for
 * it to close. Confirming converts the amount to cups and writes it directly through
 * FertilizerLogMutator, without an asynchronous answer. An error keeps the dialog open and shows
 * the reason.
 */
#include "features/tasks/quick_forms/mark_refilled_dialog.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/units.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "features/tasks/quick_forms/quick_log_page.h"
#include "l10n/app_localizations.h"
#include "shared/awaiting.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_texts.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

// The setup is taken by value so that it outlives the wait for the dialog.
QCoro::Task<bool> showMarkRefilledDialog(QWidget* context, ProviderContainer* container,
                                         FertigationSetup setup) {
    const auto& texts = AppLocalizations::ofOrTemplate();
    ProviderContainer* c = container ? container : ProviderContainer::current();
    const auto& profile = c->read(userProfileProvider);
    const UnitSystem units =
        profile.hasValue() && profile.value() ? UnitSystem(profile.value()->units) : std::nullopt;
    // If the profile has not loaded or is empty, this is false and the amount is asked for in
    // cups.
    const bool metric = units == Units::metric;

    auto* dialog = new InWindowDialog(context);
    dialog->setObjectName(QStringLiteral("markRefilledDialog"));
    auto* layout = messageDialogLayout(dialog, texts.quickRefillTitle());
    // A setup without a name is called by the general word for a tank.
    layout->addWidget(dialogText(
        texts.quickRefillBody(setup.name.isEmpty() ? texts.quickRefillTank() : setup.name), dialog));
    auto* form = new QFormLayout;
    auto* poured = new QDoubleSpinBox(dialog);
    poured->setObjectName(QStringLiteral("refillPoured"));
    poured->setRange(0, 10000);
    poured->setDecimals(1);
    // 0 stands for "not measured": the refill is still logged, but without an amount.
    poured->setSpecialValueText(texts.quickNotMeasured());
    form->addRow(metric ? texts.quickRefillPouredMl() : texts.quickRefillPouredCups(), poured);
    layout->addLayout(form);
    auto* error = new QLabel(dialog);
    error->setWordWrap(true);
    setLabelColor(error, activeColorScheme().error);
    error->hide();
    layout->addWidget(error);
    auto* cancel = dialogButton(texts.tasksCancel(), "text", "refillCancel", dialog);
    auto* confirm = dialogButton(texts.quickRefillConfirm(), "filled", "refillConfirm", dialog);
    layout->addLayout(dialogButtonRow({cancel, confirm}));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto db = c->read(databaseProvider);
    // The setup and the database handle are copied into the handler, which runs while the
    // coroutine is suspended.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        // Amounts are logged in cups: 500 ml becomes about 2.1, while 3 cups stay 3.
        const std::optional<double> cups =
            poured->value() > 0
                ? std::optional(metric ? poured->value() / unit_factors::cupToMl : poured->value())
                : std::nullopt;
        // The write is synchronous and reports failure by throwing, so it has finished before the
        // next statement runs.
        try {
            FertilizerLogMutator(*db).logRefill(setup.id, cups);
        } catch (const std::exception& e) {
            CrashLog::instance().log(QStringLiteral("Refill dialog save failed"),
                                     QString::fromUtf8(e.what()));
            error->setText(
                AppLocalizations::ofOrTemplate().quickLogCouldNotSave(QString::fromUtf8(e.what())));
            error->show();
            // Leaves before accept(), otherwise a failed write would be reported to the caller as
            // a logged refill.
            return;
        }
        dialog->accept();
    });
    co_return co_await execAsync(dialog) == QDialog::Accepted;
}

} // namespace vd
