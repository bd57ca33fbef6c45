#pragma once

#include "data/helpers/units.h"
#include "data/services/soil/public/soil_api.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vd {

class ErrorBox;
class OutlinedField;

// The form of one lab soil report of a place: add one, or edit or delete a stored one. A stored
// test also shows what it means and which plots and plantings it stands for (the tag cards save
// at once). Saving or deleting closes the page; a failure stays on it with what was typed.
class SoilTestFormScreen : public Page {
    Q_OBJECT
public:
    SoilTestFormScreen(QString propertyId, std::optional<SoilTest> test,
                       ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~SoilTestFormScreen() override;

    void save();
    QCoro::Task<> deleteTest();

Q_SIGNALS:
    // The end of a save: stored, or refused or failed.
    void saveEnded(bool stored);

private:
    void buildUi();
    void fillFromTest();
    void setUnits(UnitSystem units);
    void showUnitLabels();
    void showReportingHint();
    void showSampleDate();
    void pickSampleDate();
    std::optional<SoilTestEntry> readEntry();
    void close();
    void endSave(bool stored);
    // Saves for the unsaved-input question; true once stored.
    QCoro::Task<bool> saveForLeaving();

    QString m_propertyId;
    std::optional<SoilTest> m_test;
    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_profileSubscription;
    UnitSystem m_units = Units::imperial;
    std::optional<QDateTime> m_sampledAt;
    std::optional<SoilType> m_storedTexture; // a stored texture the list does not offer

    ErrorBox* m_error = nullptr;
    OutlinedField* m_label = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    bool m_saving = false;
    std::optional<bool> m_saveEnded;
    OutlinedField* m_ph = nullptr;
    QComboBox* m_soilType = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_unitHint = nullptr;
    OutlinedField* m_pVal = nullptr;
    OutlinedField* m_kVal = nullptr;
    QComboBox* m_pStatus = nullptr;
    QComboBox* m_kStatus = nullptr;
    OutlinedField* m_lime = nullptr;
    OutlinedField* m_grade = nullptr;
    OutlinedField* m_rate = nullptr;
    QToolButton* m_advancedToggle = nullptr;
    QWidget* m_advanced = nullptr;
    OutlinedField* m_lab = nullptr;
    OutlinedField* m_reportNum = nullptr;
    QComboBox* m_soilClass = nullptr;
    OutlinedField* m_cropContext = nullptr;
    OutlinedField *m_ca = nullptr, *m_mg = nullptr, *m_s = nullptr, *m_mn = nullptr, *m_zn = nullptr,
                  *m_cu = nullptr, *m_b = nullptr, *m_na = nullptr, *m_cec = nullptr, *m_hm = nullptr,
                  *m_wv = nullptr, *m_ssi = nullptr;
    QPlainTextEdit* m_rawNotes = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace vd
