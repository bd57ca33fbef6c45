#pragma once

#include "data/services/animals/public/livestock_records.h"
#include "features/animals/poultry_form_page.h"

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace vd {

class LivestockTraitsSection;
class OutlinedField;

// Corrects an animal or batch row and records what the add form does not ask: the parents (or why
// they are unknown), where a purchased animal came from, and its breeding traits.
class EditLivestockScreen : public PoultryFormPage {
    Q_OBJECT
public:
    explicit EditLivestockScreen(LivestockData row, ProviderContainer* container = nullptr,
                                 QWidget* parent = nullptr);

    // The animals the pickers offer, once loaded.
    const std::vector<LivestockParentOption>& candidates() const { return m_candidates; }
    bool candidatesLoaded() const { return m_candidatesLoaded; }

protected:
    void save() override;

private:
    struct ParentPicker {
        QComboBox* parent = nullptr;
        QLabel* reasonTitle = nullptr;
        QComboBox* reason = nullptr;
        std::optional<QString> id{};
        std::optional<ParentUnknownReason> why{};
    };
    void addParentPicker(ParentPicker& picker, const QString& label, const char* objectName);
    void fillPicker(ParentPicker& picker, LivestockSex sex);
    void syncPicker(ParentPicker& picker);

    LivestockData m_row;
    LivestockBreedingTraits m_traits;
    OutlinedField* m_name;
    OutlinedField* m_breed;
    QComboBox* m_sex;
    QComboBox* m_purpose;
    QPlainTextEdit* m_notes;
    ParentPicker m_mother;
    ParentPicker m_father;
    OutlinedField* m_purchasedFrom;
    LivestockTraitsSection* m_traitsSection;
    std::vector<LivestockParentOption> m_candidates;
    bool m_candidatesLoaded = false;
};

} // namespace vd
