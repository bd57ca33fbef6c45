#pragma once

#include "data/services/animals/breed_catalogue.h"
#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <vector>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace vd {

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
    void showState(const AsyncValue<std::vector<Breed>>& state);
    void showRows();

    ConsumerRef m_ref;
    OutlinedField* m_search;
    QStackedLayout* m_states;
    QLabel* m_message;
    QVBoxLayout* m_rows;
    std::vector<Breed> m_breeds;
    bool m_loaded = false;
};

} // namespace vd
