#pragma once

#include "data/services/plots/public/catalog_entry.h"
#include "shared/providers/providers.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace vd {

class ChoiceDropDown;
class CountField;
class OutlinedField;
class RowPickerField;

// What the form was given: a catalogue variety (index into the named varieties), a new variety
// name, or neither for the crop's own entry; how many; the row, when one was typed.
struct QuickAddChoice {
    std::optional<std::size_t> variety;
    std::optional<QString> newVariety;
    std::int64_t quantity = 1;
    std::optional<QString> row;
    bool operator==(const QuickAddChoice&) const = default;
};

// The one sheet of the quick add's addition: the crop's variety (its catalogue names, "Any
// variety" or another one typed), how many plants and the row in the plot. Only the count needs
// an answer; it starts at 1.
class QuickAddForm : public QWidget {
    Q_OBJECT
public:
    QuickAddForm(ProviderContainer& container, const QString& plotId, QWidget* parent = nullptr);

    // Starts over for one crop. `named` are its catalogue varieties, shown as the catalogue
    // spells them; without `offerVariety` the variety row is left out (a crop just typed).
    void start(const QString& cropName, std::vector<CatalogEntry> named, bool offerVariety);
    QuickAddChoice choice() const;
    const std::vector<CatalogEntry>& named() const { return m_named; }
    QStringList savedRows() const;
    void setBusy(bool busy);

Q_SIGNALS:
    void confirmed();
    void cancelled();

private:
    void showNewVarietyField();

    std::vector<CatalogEntry> m_named;
    bool m_offerVariety = true;
    QLabel* m_title;
    QWidget* m_varietyRow;
    ChoiceDropDown* m_variety;
    OutlinedField* m_newVariety;
    CountField* m_count;
    RowPickerField* m_row;
    QPushButton* m_add;
};

} // namespace vd
