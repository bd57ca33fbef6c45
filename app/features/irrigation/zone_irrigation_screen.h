#pragma once

#include "data/services/irrigation/public/fertigation_draft.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/irrigation/public/irrigation_zone_edit.h"
#include "shared/navigator.h"
#include "shared/page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class ErrorBox;
class FertigationFields;
class OutlinedField;
class ProviderContainer;
class SegmentedButton;
class SettingsSwitchRow;
class ZoneMemberPicker;

struct ZoneEditorOptions {
    QString propertyId;
    std::optional<QString> zoneId{};      // the zone to load
    std::optional<IrrigationZone> zone{}; // the zone itself; wins over `zoneId`
    std::function<void()> onSaved{};      // after every save and after a delete
    bool embedded = false;                // part of another page: no app bar
};

// Adds or edits one irrigation zone: its system, schedule, soil and mulch, the plots and loose
// plants it waters and its inline injector. A page of its own closes after a save; the embedded
// editor stays and keeps what was typed. A failed load shows Retry; a failed save keeps the
// fields and the stored zone.
class ZoneIrrigationScreen : public Page {
    Q_OBJECT
public:
    explicit ZoneIrrigationScreen(ZoneEditorOptions options, ProviderContainer* container = nullptr,
                                  QWidget* parent = nullptr);
    ~ZoneIrrigationScreen() override;

    void save();
    QCoro::Task<> confirmDelete();
    const std::optional<IrrigationZone>& zone() const { return m_zone; }

    static QString soilLabel(SoilType soil);

Q_SIGNALS:
    // A press of Save came to an end: stored, or refused or failed (the form keeps the input).
    void saveEnded(bool saved);

private:
    void load();
    // Save, awaited: what the question before leaving a half-filled form runs.
    QCoro::Task<bool> saveForLeaving();
    std::optional<bool> m_saveEnded;
    void buildForm(Units units, const std::vector<PickerItem>& plots, const std::vector<PickerItem>& plants);
    void showZone(const IrrigationZoneMembers& members);
    void showSystem();
    void showRefillPlan();
    std::optional<IrrigationType> chosenSystem() const;
    FertigationDraft scheduleDraft() const;
    void showZoneCrops();
    // The coverage estimate of the picks, read in the background.
    void readEstimate();
    void setSaving(bool saving);
    ZoneEdit readEdit() const;
    void finishSave(const ZoneSaveOutcome& outcome);
    void notify(const QString& text, int durationMs = 4000);

    QPointer<ProviderContainer> m_container;
    ZoneEditorOptions m_options;
    std::optional<IrrigationZone> m_zone;
    std::optional<FertigationSetup> m_setup;
    bool m_isNew = false;
    bool m_saving = false;
    int m_estimates = 0; // the latest estimate asked for, whose answer alone is shown
    IrrigationFrequencyMode m_mode = IrrigationFrequencyMode::daysPerWeek;

    QStackedWidget* m_stack;
    QLabel* m_loadError;
    QWidget* m_formPage = nullptr;
    ErrorBox* m_error = nullptr;
    OutlinedField* m_name = nullptr;
    QComboBox* m_system = nullptr;
    QWidget* m_schedule = nullptr;
    SegmentedButton* m_modeChoice = nullptr;
    OutlinedField* m_minutes = nullptr;
    OutlinedField* m_frequency = nullptr;
    SegmentedButton* m_runsPerDay = nullptr;
    QCheckBox* m_recalibrate = nullptr;
    QWidget* m_recalibrateTile = nullptr;
    QComboBox* m_soil = nullptr;
    QComboBox* m_mulch = nullptr;
    SettingsSwitchRow* m_enabled = nullptr;
    ZoneMemberPicker* m_plots = nullptr;
    ZoneMemberPicker* m_plants = nullptr;
    SettingsSwitchRow* m_fertigation = nullptr;
    FertigationFields* m_fertigationFields = nullptr;
    QWidget* m_deleteAction = nullptr;
    QPushButton* m_saveButton = nullptr;
    QWidget* m_saveAction = nullptr;
};

} // namespace vd
