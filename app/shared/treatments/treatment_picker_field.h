#pragma once

#include "data/services/apiary/public/treatment_label.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vd {

class ChoiceDropDown;

// The field with which an event form chooses the treatment it applied and its reapply schedule.
// The form owns both: it passes its selection and its two cadence overrides in, hears changes
// through the callbacks, and passes the new values back.
//
//     auto* picker = new TreatmentPickerField(TreatmentTargetKind::hive,
//         [this](const TreatmentType& t) { m_typeId = t.id; m_cadence = {}; sync(); },
//         [this](TreatmentCadence c) { m_cadence = c; sync(); }, this);
//     void sync() { picker->setSelection(m_typeId); picker->setCadenceOverrides(m_cadence); }
//
// An entry with a sourced cadence shows it, with "Change for this application" to override it;
// one without shows two inputs, pre-filled once from the last time the treatment was logged.
// "+ Add my own treatment" adds a user entry and selects it. While the catalogue loads, or when
// it cannot be read, the field shows nothing.
class TreatmentPickerField : public QFrame {
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const TreatmentType&)>;
    using CadenceCallback = std::function<void(TreatmentCadence)>;

    TreatmentPickerField(TreatmentTargetKind kind, SelectionCallback onSelect, CadenceCallback onCadence,
                         QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    // The form's selected entry (by id); a different one (or none) resets the override and inputs.
    void setSelection(const std::optional<QString>& treatmentTypeId);
    void setCadenceOverrides(const TreatmentCadence& overrides);

    // The entry shown as selected: the form's, when it is in the kind's list.
    std::optional<TreatmentType> shownSelection() const;
    bool isOverriding() const { return m_override; }
    // Opens "Add a treatment" (the text button does the same).
    void addOwnTreatment();

Q_SIGNALS:
    // The last-used cadence lookup ended (tests).
    void lastUsedLookedUp();

private:
    void buildUi();
    void showList(const std::vector<TreatmentType>& entries);
    void showSelection();
    void reportTyped();
    void lookUpLastUsed(const QString& id);
    static void setTextIfDifferent(QLineEdit* input, const std::optional<int>& value);

    ConsumerRef m_ref;
    TreatmentTargetKind m_kind;
    SelectionCallback m_onSelect;
    CadenceCallback m_onCadence;

    bool m_loaded = false;
    std::vector<TreatmentType> m_entries;
    std::optional<QString> m_selectedId;
    TreatmentCadence m_overrides;
    bool m_override = false;
    std::optional<QString> m_lookedUpId;

    QLabel* m_comboLabel = nullptr;
    ChoiceDropDown* m_combo = nullptr;
    QPushButton* m_addOwn = nullptr;
    QWidget* m_cadence = nullptr;
    QLabel* m_sourcedLine = nullptr;
    QPushButton* m_change = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_inputs = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_days = nullptr;
    QPushButton* m_useSourced = nullptr;
    QVBoxLayout* m_detailsHolder = nullptr;
    QWidget* m_details = nullptr;
};

} // namespace vd
