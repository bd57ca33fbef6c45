#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <vector>

namespace vd {

class BreedListStates;
class OutlinedField;

// The bird forms' breed picker: a search over one catalogue kind's breeds, live; a tapped row
// is the answer. Without a match the user is told to type the name.
class BreedPickerSheet : public QWidget {
    Q_OBJECT
public:
    explicit BreedPickerSheet(QString catalogueKey, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    OutlinedField* searchField() const { return m_search; }
    // Lower-case and trimmed; a row shows when its lower-cased name contains it.
    static std::vector<Breed> filtered(const std::vector<Breed>& breeds, const QString& search);

Q_SIGNALS:
    void picked(const vd::Breed& breed);
    // The user asked for the kind's breed guide instead.
    void guideRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ConsumerRef m_ref;
    OutlinedField* m_search;
    BreedListStates* m_list;
};

} // namespace vd
