#pragma once

// Answers the plot screens' questions from a script and records what was asked, so a screen test
// drives the flow without dialog widgets. Install it for the test's length.
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "features/plants/plots/plot_presenter.h"

#include <deque>

namespace vd::test {

class ScriptedPlotPresenter : public PlotPresenter {
public:
    ScriptedPlotPresenter() { PlotPresenter::install(this); }
    ~ScriptedPlotPresenter() override { PlotPresenter::install(nullptr); }

    std::deque<bool> confirms;
    std::deque<std::optional<bool>> choices;
    std::deque<std::optional<QuantityAnswer>> quantities;
    std::deque<std::optional<RowsAnswer>> rows;
    std::deque<std::optional<QString>> rowNames;
    std::deque<std::optional<LossAnswer>> losses;
    std::deque<std::optional<NoLongerGrowingResult>> resets;
    // An empty list stands for a dismissed sheet.
    std::deque<std::vector<ConfirmPlantedResult>> plantedAnswers;

    std::deque<std::optional<PlotVarietyChoice>> varieties;
    std::deque<std::optional<NewCropQuestionAnswer>> newCrops;
    std::deque<std::optional<bool>> duplicates;
    QStringList notes;

    // What was asked, in order.
    QStringList asked;
    std::vector<RowsQuestion> rowQuestions;
    std::vector<std::vector<NoLongerGrowingOption>> resetOptions;
    std::vector<std::vector<ConfirmPlantedOption>> plantedOptions;
    std::vector<std::int64_t> lossCounts;

    bool confirm(QWidget*, const QString& title, const QString& text, const QString&, bool) override {
        asked << title + QStringLiteral(" | ") + text;
        return next(confirms, false);
    }
    std::optional<bool> choose(QWidget*, const QString& title, const QString& text, const QString&,
                               const QString&) override {
        asked << title + QStringLiteral(" | ") + text;
        return next(choices, std::optional<bool>());
    }
    std::optional<QuantityAnswer> askQuantity(QWidget*, bool askVariety, std::int64_t initial,
                                              const QString& name) override {
        asked << QStringLiteral("quantity %1 %2 %3").arg(name).arg(initial).arg(askVariety);
        return next(quantities, std::optional<QuantityAnswer>());
    }
    std::optional<RowsAnswer> askRows(QWidget*, const RowsQuestion& question) override {
        asked << QStringLiteral("rows ") + question.title;
        rowQuestions.push_back(question);
        return next(rows, std::optional<RowsAnswer>());
    }
    std::optional<QString> askRowName(QWidget*, const QString& initial, const QString& title) override {
        asked << title + QStringLiteral(" ") + initial;
        return next(rowNames, std::optional<QString>());
    }
    std::optional<LossAnswer>
    pickNoLongerGrowing(QWidget*, std::int64_t count,
                        const std::optional<std::vector<ArchivedReason>>&) override {
        lossCounts.push_back(count);
        return next(losses, std::optional<LossAnswer>());
    }
    std::optional<NoLongerGrowingResult>
    askNoLongerGrowing(QWidget*, const std::vector<NoLongerGrowingOption>& options) override {
        resetOptions.push_back(options);
        return next(resets, std::optional<NoLongerGrowingResult>());
    }
    std::optional<std::vector<ConfirmPlantedResult>>
    askConfirmPlanted(QWidget*, const std::vector<ConfirmPlantedOption>& options) override {
        plantedOptions.push_back(options);
        std::vector<ConfirmPlantedResult> answer;
        if (!plantedAnswers.empty()) {
            answer = plantedAnswers.front();
            plantedAnswers.pop_front();
        }
        if (answer.empty())
            return std::nullopt;
        return answer;
    }

    std::optional<PlotVarietyChoice> pickVariety(QWidget*, const std::vector<Variety>&) override {
        asked << QStringLiteral("variety");
        return next(varieties, std::optional<PlotVarietyChoice>());
    }
    std::optional<NewCropQuestionAnswer> askNewCrop(QWidget*, const QString& initialName) override {
        asked << QStringLiteral("new crop ") + initialName;
        return next(newCrops, std::optional<NewCropQuestionAnswer>());
    }
    std::optional<bool> askCropDuplicate(QWidget*, const QString& typed, const Crop&) override {
        asked << QStringLiteral("duplicate ") + typed;
        return next(duplicates, std::optional<bool>());
    }
    void showNote(QWidget*, const QString& text, int) override { notes << text; }
    void openQuickAdd(QWidget*, ProviderContainer&, const QString& plotId,
                      std::function<void()> closed) override {
        asked << QStringLiteral("quick add ") + plotId;
        if (closed)
            closed();
    }

private:
    template <class T> static T next(std::deque<T>& answers, T fallback) {
        if (answers.empty())
            return fallback;
        T a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
};

} // namespace vd::test
