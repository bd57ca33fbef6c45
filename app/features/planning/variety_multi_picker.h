#pragma once

#include "data/services/planning/public/season_plan.h"

#include <QWidget>
#include <optional>
#include <set>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vd {

// The varieties of one crop to grow: catalogue varieties ticked, and names the catalogue lacks
// added from the search field. Writes nothing; "Done" gives the choices.
class VarietyMultiPicker : public QWidget {
    Q_OBJECT
public:
    VarietyMultiPicker(const Crop& crop, const QString& title, std::vector<Variety> varieties,
                       const std::vector<VarietySelection>& current, QWidget* parent = nullptr);

    // The chosen varieties in the given order, then the new names in the order added.
    std::vector<VarietySelection> result() const;
    // Adds a typed name: an existing variety's name (any case) ticks it, else it is a new name.
    void addNew(const QString& text);
    bool alreadyHave(const QString& text) const;

Q_SIGNALS:
    void done();

private:
    void refill();
    void itemChanged(QListWidgetItem* item);

    std::vector<Variety> m_varieties;
    std::set<QString> m_selectedExistingIds;
    std::vector<QString> m_newNames;
    QString m_search;
    QLineEdit* m_searchEdit;
    QListWidget* m_list;
    bool m_filling = false;
};

// Opens the picker in a bottom sheet: the choices on "Done", none when it was closed otherwise.
std::optional<std::vector<VarietySelection>> pickVarieties(QWidget* parent, const Crop& crop,
                                                           const QString& title,
                                                           const std::vector<Variety>& varieties,
                                                           const std::vector<VarietySelection>& current);

} // namespace vd
