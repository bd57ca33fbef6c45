#pragma once

#include "data/api/result.h"
#include "data/services/recommendation/public/recommendation_prefs_data.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QWidget>
#include <functional>
#include <map>

class QPushButton;

namespace vd {

class ProviderContainer;

// The label of a plant priority ("Edibles", "Low-water").
QString plantPriorityLabel(PlantPriority priority);

// The content of the "Tune suggestions" sheet: one chip per priority, numbered in the order the
// user picks them; Perennials and Annuals exclude each other.
class RecommendationPrefsSheet : public QWidget {
    Q_OBJECT
public:
    // Starts the write; the sheet waits for its answer.
    using SaveFn = std::function<QFuture<Result<void>>(const RecommendationPrefsData&)>;

    RecommendationPrefsSheet(const RecommendationPrefsData& loaded, bool nativesAvailable, SaveFn save,
                             QWidget* parent = nullptr);

    const std::vector<PlantPriority>& selected() const { return m_selected; }
    void toggle(PlantPriority priority);

Q_SIGNALS:
    // true after a save, false on Cancel.
    void finished(bool saved);

private:
    void refreshChips();
    // Runs the save off the UI thread; the sheet finishes once it is written.
    void save();

    std::vector<PlantPriority> m_selected;
    SaveFn m_save;
    QPushButton* m_saveButton = nullptr;
    std::map<PlantPriority, QPushButton*> m_chips;
};

// Loads the stored priorities and the native count, shows the sheet and resolves to whether the
// user saved. A failed save says so and keeps the sheet open with the choice.
QCoro::Task<bool> showRecommendationPrefsSheet(QWidget* context, ProviderContainer* container);

} // namespace vd
