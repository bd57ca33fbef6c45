#pragma once

#include "data/services/plants/public/planting_edit.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QCoro/QCoroTask>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vd {

class IrrigationSection;

// Edits one planting with its variety and crop: names, perennial flag and category (shared by
// every planting of them, which the form says), how and when it started, quantity, place,
// irrigation, native status, mushroom details and notes. SAVE writes in one transaction.
class EditPlantScreen : public Page {
    Q_OBJECT
public:
    explicit EditPlantScreen(PlantingListItem item, ProviderContainer* container = nullptr,
                             QWidget* parent = nullptr);

    const PlantingEdit& edit() const { return m_edit; }
    // Reads the fields, then checks the names and writes on the data thread, and closes once the
    // write succeeded. Save stays disabled while it runs; a refusal or failure keeps the form.
    void save();
    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    // The end of a save: stored, or refused or failed.
    void saveEnded(bool stored);

private:
    void endSave(bool stored);
    // Saves for the unsaved-input question; true once stored.
    QCoro::Task<bool> saveForLeaving();
    void buildUi();
    void showForm();
    void pickStartedDate();
    void pickTransplantedDate();

    PlantingListItem m_item;
    ProviderContainer& m_container;
    PlantingEdit m_edit;
    bool m_saving = false;
    std::optional<bool> m_saveEnded;
    QPushButton* m_saveButton = nullptr;

    QLineEdit* m_cropCommon = nullptr;
    QLineEdit* m_cropLatin = nullptr;
    QCheckBox* m_perennial = nullptr;
    QLabel* m_perennialState = nullptr;
    QLineEdit* m_varietyName = nullptr;
    QLineEdit* m_varietyLatin = nullptr;
    QComboBox* m_category = nullptr;
    QLabel* m_categoryNote = nullptr;
    QWidget* m_mushroomBox = nullptr;
    QComboBox* m_mushroomMethod = nullptr;
    QLineEdit* m_substrate = nullptr;
    QComboBox* m_stage = nullptr;
    QWidget* m_howBox = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_dateTitle = nullptr;
    QPushButton* m_dateButton = nullptr;
    QComboBox* m_precision = nullptr;
    QWidget* m_transplantBox = nullptr;
    QPushButton* m_transplantButton = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_location = nullptr;
    QWidget* m_irrigationBox = nullptr;
    IrrigationSection* m_irrigation = nullptr;
    QCheckBox* m_native = nullptr;
    QLabel* m_nativeState = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace vd
