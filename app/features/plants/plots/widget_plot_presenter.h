/*
 * Declares the presenter that answers plot questions with real widgets, behind the `PlotPresenter`
 * interface the screens call. Its methods share no state, as the class has no fields.
 */
#pragma once

#include "features/plants/plots/plot_presenter.h"

namespace vd {

// Asks with the kit's in-window dialogs and bottom sheets.
class WidgetPlotPresenter : public PlotPresenter {
public:
    // False covers both the cancel button and a dismissal.
    bool confirm(QWidget* context, const QString& title, const QString& text, const QString& acceptText,
                 bool danger) override;
    // True or false is the button pressed; empty means dismissed with neither.
    std::optional<bool> choose(QWidget* context, const QString& title, const QString& text,
                               const QString& rejectText, const QString& acceptText) override;
    std::optional<QuantityAnswer> askQuantity(QWidget* context, bool askVariety, std::int64_t initial,
                                              const QString& name) override;
    std::optional<RowsAnswer> askRows(QWidget* context, const RowsQuestion& question) override;
    std::optional<QString> askRowName(QWidget* context, const QString& initial,
                                      const QString& title) override;
    std::optional<LossAnswer>
    pickNoLongerGrowing(QWidget* context, std::int64_t count,
                        const std::optional<std::vector<ArchivedReason>>& preset) override;
    std::optional<NoLongerGrowingResult>
    askNoLongerGrowing(QWidget* context, const std::vector<NoLongerGrowingOption>& options) override;
    std::optional<std::vector<ConfirmPlantedResult>>
    askConfirmPlanted(QWidget* context, const std::vector<ConfirmPlantedOption>& options) override;
    // Empty when the picker gives no pick; otherwise the choice holds an existing variety's id and
    // name, or `newName`.
    std::optional<PlotVarietyChoice> pickVariety(QWidget* context,
                                                 const std::vector<Variety>& varieties) override;
    std::optional<NewCropQuestionAnswer> askNewCrop(QWidget* context, const QString& initialName) override;
    std::optional<bool> askCropDuplicate(QWidget* context, const QString& typed,
                                         const Crop& existing) override;
    // A default argument follows the static type of the call: through a `PlotPresenter` reference
    // the base's own default applies, so keep the two alike.
    void openQuickAdd(QWidget* context, ProviderContainer& container, const QString& plotId,
                      std::function<void()> closed = {}) override;
    // The implementation doesn't use `context`.
    void showNote(QWidget* context, const QString& text, int durationMs) override;
};

} // namespace vd
