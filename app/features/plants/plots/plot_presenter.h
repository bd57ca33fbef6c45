#pragma once

#include "data/enums.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "data/services/plots/public/confirm_planted_result.h"
#include "shared/providers/providers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vd {

struct Variety;
struct Crop;

// "Add new plant": the crop typed in the quick add.
struct NewCropQuestionAnswer {
    QString name;
    std::optional<QString> latinName;
    PlantUse use = PlantUse::vegetable;
    bool perennial = false;
};

// A variety picked from the crop's list, or a new name.
struct PlotVarietyChoice {
    std::optional<QString> varietyId;
    QString varietyName;
    std::optional<QString> newName;
};

// The rows dialog's question: whose rows, the plot's saved rows, the current split and total.
struct RowsQuestion {
    QString title;
    QStringList savedRows;
    std::vector<PlantingRowEntry> entries;
    std::int64_t total = 1;
};

// Its answer: entries only for a split over two or more rows, the first row, the total.
struct RowsAnswer {
    std::vector<PlantingRowEntry> entries;
    std::optional<QString> rowLabel;
    std::int64_t total = 1;
    bool operator==(const RowsAnswer&) const = default;
};

struct QuantityAnswer {
    std::optional<QString> newVarietyName;
    std::int64_t quantity = 1;
};

struct LossAnswer {
    std::int64_t quantity = 1;
    ArchivedReason reason = ArchivedReason::unknownCause;
};

struct NoLongerGrowingOption {
    QString plantingId;
    QString label;
};

struct NoLongerGrowingResult {
    QStringList plantingIds;
    ArchivedReason reason = ArchivedReason::removed;
};

struct ConfirmPlantedOption {
    QString plantingId;
    QString label;
    std::optional<std::int64_t> quantity;
};

// Every question the plot screens ask the user. The screens ask through current(), so a test
// installs its own presenter and answers without driving dialog widgets; the widgets themselves
// are tested on their own.
class PlotPresenter {
public:
    virtual ~PlotPresenter() = default;

    // A yes/no question; `danger` paints the accept button in the error colour.
    virtual bool confirm(QWidget* context, const QString& title, const QString& text,
                         const QString& acceptText, bool danger) = 0;
    // Two answers: true for `acceptText` (filled), false for `rejectText`, none when dismissed.
    virtual std::optional<bool> choose(QWidget* context, const QString& title, const QString& text,
                                       const QString& rejectText, const QString& acceptText) = 0;
    // "Add <name>": how many (at least 1) and, when asked, a new variety name.
    virtual std::optional<QuantityAnswer> askQuantity(QWidget* context, bool askVariety, std::int64_t initial,
                                                      const QString& name) = 0;
    virtual std::optional<RowsAnswer> askRows(QWidget* context, const RowsQuestion& question) = 0;
    // The text as typed (untrimmed); none when cancelled.
    virtual std::optional<QString> askRowName(QWidget* context, const QString& initial,
                                              const QString& title) = 0;
    // How many of `count` plants and why; `preset` offers its reasons directly.
    virtual std::optional<LossAnswer>
    pickNoLongerGrowing(QWidget* context, std::int64_t count,
                        const std::optional<std::vector<ArchivedReason>>& preset) = 0;
    virtual std::optional<NoLongerGrowingResult>
    askNoLongerGrowing(QWidget* context, const std::vector<NoLongerGrowingOption>& options) = 0;
    virtual std::optional<std::vector<ConfirmPlantedResult>>
    askConfirmPlanted(QWidget* context, const std::vector<ConfirmPlantedOption>& options) = 0;

    virtual std::optional<PlotVarietyChoice> pickVariety(QWidget* context,
                                                         const std::vector<Variety>& varieties) = 0;
    virtual std::optional<NewCropQuestionAnswer> askNewCrop(QWidget* context, const QString& initialName) = 0;
    // True to use the existing crop, false to add the typed one, none when dismissed.
    virtual std::optional<bool> askCropDuplicate(QWidget* context, const QString& typed,
                                                 const Crop& existing) = 0;
    // "Add plant to this plot"; `closed` runs once it closed, while the context lives.
    virtual void openQuickAdd(QWidget* context, ProviderContainer& container, const QString& plotId,
                              std::function<void()> closed = {}) = 0;
    // A note shown for a while (the folklore caution after an addition).
    virtual void showNote(QWidget* context, const QString& text, int durationMs) = 0;

    // The widget presenter unless a test installed another (null puts the widgets back).
    static PlotPresenter& current();
    static void install(PlotPresenter* presenter);
};

} // namespace vd
