#pragma once

#include "data/services/plant_names/public/plant_name_matcher.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace vd {

// The crop picker of the review: a search field over the catalogue ("Search crops"), matching
// the name or latin name; a crop is picked with a click.
class CatalogPickerSheet : public QWidget {
    Q_OBJECT
public:
    CatalogPickerSheet(std::vector<MatchableCrop> catalog, QWidget* parent = nullptr);

    // Opens as a bottom sheet at 70% of the window's height; the picked crop, or nothing.
    static std::optional<MatchableCrop> pick(QWidget* parent, const std::vector<MatchableCrop>& catalog);

    void setQuery(const QString& text);
    int shownCount() const;

Q_SIGNALS:
    void picked(const MatchableCrop& crop);

private:
    void showMatches();
    std::vector<MatchableCrop> m_catalog;
    QLineEdit* m_search;
    QListWidget* m_list;
};

} // namespace vd
