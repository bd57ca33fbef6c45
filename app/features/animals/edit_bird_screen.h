#pragma once

#include "data/services/animals/public/poultry_records.h"
#include "features/animals/poultry_form_page.h"

#include <memory>
#include <variant>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace vd {

class BreedPickerRow;
class OutlinedField;

// The descriptive fields of one bird row: name, leg band, kind, breed, sex, notes, its parents
// (or why one is unknown) and where a purchased bird came from. The stored traits stay as they
// are. SAVE always writes; a failed write says why and keeps what was typed.
class EditBirdScreen : public PoultryFormPage {
    Q_OBJECT
public:
    explicit EditBirdScreen(Bird bird, ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The edit SAVE would write, or the message of a number that does not read (tests).
    std::variant<BirdEdit, QString> edit() const;
    // The trait keys shown for the kind, in their order.
    static std::vector<const char*> traitFieldsFor(PoultryKind kind);
    QComboBox* mother() const { return m_mother; }
    QComboBox* father() const { return m_father; }

protected:
    void save() override;

private:
    struct TraitInput;
    void showCandidates();
    void buildTraits();
    void showTraitsFor(PoultryKind kind);
    QComboBox* addReason(const char* objectName, const std::optional<QString>& stored);

    Bird m_bird;
    std::vector<ParentCandidate> m_candidates;
    OutlinedField* m_name = nullptr;
    OutlinedField* m_band = nullptr;
    QComboBox* m_kind = nullptr;
    BreedPickerRow* m_breed = nullptr;
    QComboBox* m_sex = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QComboBox* m_mother = nullptr;
    QComboBox* m_motherReason = nullptr;
    QComboBox* m_father = nullptr;
    QComboBox* m_fatherReason = nullptr;
    OutlinedField* m_purchasedFrom = nullptr;
    QWidget* m_traitsHeading = nullptr;
    std::vector<std::shared_ptr<TraitInput>> m_traits;
};

} // namespace vd
