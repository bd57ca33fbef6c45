#pragma once

#include "data/services/planning/public/planning_api.h"
#include "data/services/planning/public/season_plan.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class PlanningApi;
class PlanCropRow;
class RoundedBox;

// The annual crops to grow next season: tick them, name varieties, pin the ones grown every year,
// add a missing crop, and save them as planned plantings.
class WhatToGrowTab : public QWidget {
    Q_OBJECT
public:
    explicit WhatToGrowTab(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~WhatToGrowTab() override;

    const PlanSelections& selected() const { return m_selected; }
    // The plantings a save would make.
    int totalPlannedRows() const { return plannedRowCount(m_selected); }
    bool isLoading() const { return m_loadsRunning > 0; }

    static const QString kExplainerKey;

Q_SIGNALS:
    // "Find plots" after a save.
    void findPlotsRequested();
    // A load or a save ended (tests wait on it).
    void planLoaded();
    void saveFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the fuzzy check of one crop's typed variety names needs: its varieties and the names
    // that matched exactly.
    using VarietyMatches = PlanVarietyMatches;

    void buildUi();
    QWidget* buildChips();
    void loadPlan();
    void applyLoadedPlan(SeasonPlan plan);
    void loadExplainerDismissed();
    void dismissExplainer();
    void showCrops(const AsyncValue<std::vector<Crop>>& crops);
    void rebuildRows();
    void applyFilter();
    void refreshRow(const QString& cropId);
    void refreshRows();
    void refreshSaveButton();
    void showOrphans();
    // Every change of the ticks goes through here, so one made while a load runs survives it.
    void edit(const QString& cropId, std::optional<std::vector<VarietySelection>> selections);
    void toggleStaple(const QString& cropId);
    void removeOrphan(const QString& plantingId);
    void viewOrphan(const QString& plantingId);
    void editVarieties(const QString& cropId);
    // Reads the crops, then asks for the new one and adds it.
    void addCustomCrop();
    void askForCustomCrop(const std::vector<Crop>& crops);
    QCoro::Task<> save();
    // Asks about each typed variety name that nearly matches a known one.
    PlanSelections confirmFuzzyVarietyMatches(const std::vector<VarietyMatches>& read);
    void say(const QString& text);
    const Crop* cropById(const QString& cropId) const;

    ConsumerRef m_ref;
    std::shared_ptr<PlanningApi> m_planning;
    QString m_region;

    PlanSelections m_selected;
    ExistingPlan m_existing;
    std::vector<OrphanedPlan> m_orphans;
    std::map<QString, QString> m_staples;
    QString m_filter;
    bool m_plannedOnly = false;
    std::optional<PlantUse> m_category;
    bool m_explainerDismissed = true;
    std::vector<Crop> m_crops;
    bool m_planLoadedOnce = false;
    int m_loadsRunning = 0;
    // Changes made while a load ran, in order: none unticks.
    std::vector<std::pair<QString, std::optional<std::vector<VarietySelection>>>> m_editsDuringLoad;
    bool m_saving = false;
    QSet<QString> m_pinning; // crops whose pin is being written

    QLineEdit* m_filterEdit = nullptr;
    QScrollArea* m_chipStrip = nullptr;
    QPushButton* m_plannedOnlyChip = nullptr;
    QPushButton* m_anyChip = nullptr;
    std::map<PlantUse, QPushButton*> m_categoryChips;
    RoundedBox* m_explainer = nullptr;
    RoundedBox* m_review = nullptr;
    QVBoxLayout* m_reviewLines = nullptr;
    ErrorBox* m_loadError = nullptr;
    QPushButton* m_retry = nullptr;
    QStackedWidget* m_listStack = nullptr;
    QLabel* m_listMessage = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    std::map<PlantUse, QLabel*> m_headers;
    std::map<QString, PlanCropRow*> m_rows;
    QPushButton* m_saveButton = nullptr;
};

} // namespace vd
