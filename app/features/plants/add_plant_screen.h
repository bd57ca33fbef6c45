#pragma once

#include <QCoro/QCoroTask>

#include "data/services/plants/public/new_planting.h"
#include "data/services/plants/public/new_user_crop.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vd {

class NewVarietyDetailsView;
class PlantIdentification;
class PlantsApi;

// Every crop, by name; follows the crops table.
extern const StreamProvider<std::vector<Crop>> allCropsProvider;

// What the add-plant screen is opened with.
struct AddPlantOptions {
    QStringList initialPlotIds{};
    std::optional<Crop> initialCrop{};
    std::optional<Variety> initialVariety{};
    bool fromNativeSuggestion = false;
};

// Records one new planting: crop and variety, how and when it started, nursery or plot, growing
// conditions, quantity, place and notes. SAVE writes it in one transaction and closes the page;
// `saved` tells the opener.
class AddPlantScreen : public Page {
    Q_OBJECT
public:
    explicit AddPlantScreen(AddPlantOptions options = {}, ProviderContainer* container = nullptr,
                            QWidget* parent = nullptr);
    ~AddPlantScreen() override;

    const NewPlanting& form() const { return m_form; }
    // The form's crop choice, as the crop sheet or the identification makes it.
    void chooseCrop(const Crop& crop);
    void chooseVariety(const std::optional<Variety>& variety, const std::optional<QString>& newName);
    void chooseMethod(StartedMethod method);
    void setStartedDate(const QDate& date);
    void setPlots(const QStringList& plotIds);
    // Validates, asks about a near-duplicate variety, then writes on the data thread and closes once
    // the write succeeded. Save stays disabled while it runs; a failure keeps the form as typed.
    void save();
    bool isSaving() const { return m_saving; }
    PlantIdentification* identification() const { return m_identification; }

Q_SIGNALS:
    void saved(const QString& plantingId);
    // The end of a save: stored, or refused or failed.
    void saveEnded(bool stored);

private:
    void buildUi();
    void showForm();
    void showPlots();
    void pickCropFromSheet();
    void pickVarietyFromSheet();
    void pickPlots();
    void autoPickDefaultVariety();
    void readLastRating();
    void readSavedRows();
    void writePlanting(const NewPlanting& form);
    void setSaving(bool saving);
    void endSave(bool stored);
    // Saves for the unsaved-input question; true once stored.
    QCoro::Task<bool> saveForLeaving();
    void showSaveButton();
    std::shared_ptr<PlantsApi> plants() const;

    AddPlantOptions m_options;
    ProviderContainer& m_container;
    std::optional<bool> m_saveEnded;
    NewPlanting m_form;
    std::optional<Variety> m_variety;
    std::optional<QString> m_newVarietyName;
    NewVarietyDetails m_details;
    bool m_showNurseryInfo = false;
    bool m_saving = false;
    bool m_pickingDefaultVariety = false;
    bool m_readingVarieties = false;
    std::optional<PerformanceRating> m_lastRating;
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;

    QPushButton* m_saveButton = nullptr;
    QPushButton* m_identifyButton = nullptr;
    PlantIdentification* m_identification = nullptr;
    QPushButton* m_cropTile = nullptr;
    QWidget* m_varietyBox = nullptr;
    QPushButton* m_varietyTile = nullptr;
    NewVarietyDetailsView* m_detailsView = nullptr;
    QLabel* m_lastTime = nullptr;
    QWidget* m_mushroomBox = nullptr;
    QComboBox* m_mushroomMethod = nullptr;
    QLabel* m_mushroomGuide = nullptr;
    QLineEdit* m_substrate = nullptr;
    QPushButton* m_inoculatedButton = nullptr;
    QWidget* m_startBox = nullptr;
    QComboBox* m_method = nullptr;
    QWidget* m_placementBox = nullptr;
    QLabel* m_nurseryInfo = nullptr;
    QButtonGroup* m_placement = nullptr;
    QToolButton* m_conditionsHeader = nullptr;
    QWidget* m_conditions = nullptr;
    QLabel* m_shelterLabel = nullptr;
    QComboBox* m_shelter = nullptr;
    QComboBox* m_medium = nullptr;
    QLabel* m_soillessNote = nullptr;
    QWidget* m_hydroBox = nullptr;
    QComboBox* m_hydroSystem = nullptr;
    QLineEdit* m_reservoir = nullptr;
    QComboBox* m_reservoirUnit = nullptr;
    QLabel* m_dateTitle = nullptr;
    QPushButton* m_dateButton = nullptr;
    std::vector<QComboBox*> m_precisions;
    QLabel* m_futureHint = nullptr;
    QWidget* m_transplantBox = nullptr;
    QPushButton* m_transplantButton = nullptr;
    QWidget* m_nurseryNote = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QWidget* m_plotsBox = nullptr;
    QPushButton* m_plotTile = nullptr;
    QWidget* m_rowBox = nullptr;
    QLineEdit* m_row = nullptr;
    QLineEdit* m_location = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace vd
