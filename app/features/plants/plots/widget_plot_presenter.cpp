/*
 * Puts each question of the plot flows on screen and hands the answer back as a return value. The
 * asking methods open a dialog or sheet over the caller's window, wait for it, and give an empty
 * optional when it closes without an answer; `confirm` folds that case into false. The dialogs are
 * stack objects run with `exec()`, so an answer is copied out before the dialog goes away.
 * `openQuickAdd` and `showNote` return nothing: the first reports back through a callback, the
 * second just posts a snack bar.
 */
#include "features/plants/plots/widget_plot_presenter.h"

#include "features/plants/crop_pickers.h"
#include "features/plants/plots/catalog_quick_add_dialog.h"
#include "features/plants/plots/confirm_planted_sheet.h"
#include "features/plants/plots/no_longer_growing_sheet.h"
#include "features/plants/plots/quantity_dialog.h"
#include "features/plants/plots/row_name_dialog.h"
#include "features/plants/plots/rows_dialog.h"
#include "features/plants/plots/single_plant_loss_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/catalogue/dedupe_dialogs.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/sheet_answer.h"
#include "shared/snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// Uses the top-level window as parent, so a dialog belongs to the whole window rather than to the
// small widget that asked. A null context gives a null parent instead of a crash.
QWidget* host(QWidget* context) {
    return context ? context->window() : nullptr;
}
} // namespace

// Cancel and dismissal both end as `Rejected`, so the caller can't tell them apart: false means
// "don't go on". Use `choose` where that difference matters.
bool WidgetPlotPresenter::confirm(QWidget* context, const QString& title, const QString& text,
                                  const QString& acceptText, bool danger) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(host(context));
    dialog.setObjectName(QStringLiteral("plotConfirmDialog"));
    auto* layout = messageDialogLayout(&dialog, title);
    layout->addWidget(dialogText(text, &dialog));
    auto* cancel = dialogButton(t.plantsCancel(), "text", "confirmCancel", &dialog);
    auto* accept = dialogButton(acceptText, danger ? "danger" : "filled", "confirmAccept", &dialog);
    // Enter then presses the accept button.
    accept->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({cancel, accept}));
    return dialog.exec() == QDialog::Accepted;
}

// Three outcomes: true for the accept button, false for the reject button, empty when the dialog
// was dismissed. Callers must test the optional before its value, since a contained false is a
// real answer.
std::optional<bool> WidgetPlotPresenter::choose(QWidget* context, const QString& title, const QString& text,
                                                const QString& rejectText, const QString& acceptText) {
    InWindowDialog dialog(host(context));
    dialog.setObjectName(QStringLiteral("plotChoiceDialog"));
    auto* layout = messageDialogLayout(&dialog, title);
    layout->addWidget(dialogText(text, &dialog));
    auto* reject = dialogButton(rejectText, "text", "choiceReject", &dialog);
    auto* accept = dialogButton(acceptText, "filled", "choiceAccept", &dialog);
    // A dismissal (Escape, the scrim) is the dialog's own rejection: neither answer.
    constexpr int kRejectAnswer = 2;
    // Closes with a code of its own because `reject()` would give the same result as Escape.
    // QDialog's own codes are 0 for rejected and 1 for accepted, so 2 stays distinct: a click here
    // makes `exec()` return 2 and the method false, while Escape returns 0 and falls through to
    // the empty optional.
    QObject::connect(reject, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kRejectAnswer); });
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addLayout(dialogButtonRow({reject, accept}));
    const int code = dialog.exec();
    if (code == QDialog::Accepted)
        return true;
    if (code == kRejectAnswer)
        return false;
    return std::nullopt;
}

std::optional<QuantityAnswer> WidgetPlotPresenter::askQuantity(QWidget* context, bool askVariety,
                                                               std::int64_t initial, const QString& name) {
    QuantityDialog dialog(askVariety, initial, name, host(context));
    // The dialog's answer is read after acceptance alone; whatever was typed before a cancel is
    // dropped.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

std::optional<RowsAnswer> WidgetPlotPresenter::askRows(QWidget* context, const RowsQuestion& question) {
    RowsDialog dialog(question, host(context));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

std::optional<QString> WidgetPlotPresenter::askRowName(QWidget* context, const QString& initial,
                                                       const QString& title) {
    RowNameDialog dialog(initial, title, host(context));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

std::optional<LossAnswer>
WidgetPlotPresenter::pickNoLongerGrowing(QWidget* context, std::int64_t count,
                                         const std::optional<std::vector<ArchivedReason>>& preset) {
    // The result is taken from the sheet's `answered` signal, so its argument type has to fit the
    // optional returned here.
    return askInSheet(host(context), new SinglePlantLossSheet(count, preset),
                      &SinglePlantLossSheet::answered);
}

std::optional<NoLongerGrowingResult>
WidgetPlotPresenter::askNoLongerGrowing(QWidget* context, const std::vector<NoLongerGrowingOption>& options) {
    return askInSheet(host(context), new NoLongerGrowingSheet(options), &NoLongerGrowingSheet::answered);
}

std::optional<std::vector<ConfirmPlantedResult>>
WidgetPlotPresenter::askConfirmPlanted(QWidget* context, const std::vector<ConfirmPlantedOption>& options) {
    return askInSheet(host(context), new ConfirmPlantedSheet(options), &ConfirmPlantedSheet::answered);
}

// Flattens the picker's result into a choice. With an existing variety its id and name are filled
// in; without one they keep their defaults and `newName` carries what the picker returned.
std::optional<PlotVarietyChoice> WidgetPlotPresenter::pickVariety(QWidget* context,
                                                                  const std::vector<Variety>& varieties) {
    const auto pick = showVarietyPickerSheet(host(context), varieties);
    if (!pick)
        return std::nullopt;
    PlotVarietyChoice choice;
    if (pick->variety) {
        choice.varietyId = pick->variety->id;
        choice.varietyName = pick->variety->name;
    }
    choice.newName = pick->newName;
    return choice;
}

std::optional<NewCropQuestionAnswer> WidgetPlotPresenter::askNewCrop(QWidget* context,
                                                                     const QString& initialName) {
    // The `vd::` is needed: inside this method the plain name finds the member itself and hides
    // the free function.
    const auto answer = vd::askNewCrop(host(context), initialName);
    if (!answer)
        return std::nullopt;
    // Filled by position, so the order here must follow the order of the fields in
    // `NewCropQuestionAnswer`.
    return NewCropQuestionAnswer{answer->name, answer->latinName, answer->plantUse, answer->isPerennial};
}

std::optional<bool> WidgetPlotPresenter::askCropDuplicate(QWidget* context, const QString& typed,
                                                          const Crop& existing) {
    // Qualified for the same reason as in `askNewCrop`. The optional is passed on untouched, so an
    // empty one still differs from false.
    return vd::askCropDuplicate(host(context), typed, existing);
}

void WidgetPlotPresenter::openQuickAdd(QWidget* context, ProviderContainer& container, const QString& plotId,
                                       std::function<void()> closed) {
    openCatalogQuickAdd(context, container, plotId, std::move(closed));
}

// The context is ignored: the note goes to the root messenger, so it doesn't depend on the asking
// widget.
void WidgetPlotPresenter::showNote(QWidget*, const QString& text, int durationMs) {
    SnackBar bar;
    bar.text = text;
    bar.durationMs = durationMs;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

} // namespace vd
