#pragma once

#include "data/services/irrigation/public/irrigation_api.h"

#include <QPushButton>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vd {

// The searchable list of a picker's sheet: ticks on a copy of the selection, a search that hides
// rows (the list is built once), Cancel, Clear all and Done.
class ZoneMemberPickerSheet : public QWidget {
    Q_OBJECT
public:
    ZoneMemberPickerSheet(const std::vector<PickerItem>& items, const QStringList& selected,
                          const QString& title, QWidget* parent = nullptr);
    QStringList working() const { return m_working; }
    void setQuery(const QString& query);

Q_SIGNALS:
    void done(bool confirmed);

private:
    void showCount();

    QStringList m_working;
    QLabel* m_count;
    QLineEdit* m_search;
    QToolButton* m_clearSearch;
    QListWidget* m_list;
    QLabel* m_noMatches;
    QPushButton* m_clearAll;
};

// The button that shows how many are picked and opens the sheet; a confirmed sheet replaces the
// selection (ids that are not among the items still count).
class ZoneMemberPicker : public QPushButton {
    Q_OBJECT
public:
    using CountLabel = std::function<QString(int)>;
    ZoneMemberPicker(std::vector<PickerItem> items, QString title, CountLabel countLabel,
                     QWidget* parent = nullptr);

    void setSelected(const QStringList& ids);
    const QStringList& selected() const { return m_selected; }
    // Shows the sheet; the confirmed ids, or none when cancelled or dismissed.
    std::optional<QStringList> open();

Q_SIGNALS:
    void changed(const QStringList& ids);

private:
    std::vector<PickerItem> m_items;
    QString m_title;
    CountLabel m_countLabel;
    QStringList m_selected;
};

} // namespace vd
