#pragma once

#include "data/services/animals/flock_records.h"
#include "features/animals/poultry_form_page.h"

#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace vd {

class OutlinedField;

// The descriptive fields of one bird row: name, leg band, kind, breed, sex, notes, its parents
// (or why one is unknown) and where a purchased bird came from. The stored traits stay as they
// are. SAVE always writes; a failed write says why and keeps what was typed.
class EditBirdScreen : public PoultryFormPage {
    Q_OBJECT
public:
    explicit EditBirdScreen(Bird bird, ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // The edit SAVE would write (tests).
    BirdEdit edit() const;
    QComboBox* mother() const { return m_mother; }
    QComboBox* father() const { return m_father; }

protected:
    void save() override;

private:
    void showCandidates();
    QComboBox* addReason(const char* objectName, const std::optional<QString>& stored);

    Bird m_bird;
    std::optional<QString> m_breedId;
    std::vector<ParentCandidate> m_candidates;
    OutlinedField* m_name = nullptr;
    OutlinedField* m_band = nullptr;
    QComboBox* m_kind = nullptr;
    OutlinedField* m_breed = nullptr;
    QComboBox* m_sex = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QComboBox* m_mother = nullptr;
    QComboBox* m_motherReason = nullptr;
    QComboBox* m_father = nullptr;
    QComboBox* m_fatherReason = nullptr;
    OutlinedField* m_purchasedFrom = nullptr;
};

} // namespace vd
