#pragma once

#include "data/services/plants/public/plants_api.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QHash>

class QListWidget;
class QStackedWidget;
class QLabel;

namespace vd {

// "Manage rows": a plot's saved row names in the user's order, each with how many plantings use
// it; add, rename, delete (refused while in use) and drag to reorder.
class ManageRowsScreen : public Page {
    Q_OBJECT
public:
    explicit ManageRowsScreen(const Zone& plot, ProviderContainer* container = nullptr,
                              QWidget* parent = nullptr);

    void reload();
    void addRow();
    void renameRow(const QString& name);
    void deleteRow(const QString& name);
    // Moves the row at `from` to `to` (the index after the removal) and stores the order.
    void reorder(int from, int to);
    const QStringList& rows() const { return m_rows; }

    // "1 active planting", "3 active plantings", "Empty — safe to delete".
    static QString usageText(int count);

private:
    void showRows();
    void storeListOrder();
    void storeOrder();
    void confirmDeleteRow(const QString& name, int count);

    Zone m_plot;
    ProviderContainer& m_container;
    QStringList m_rows;
    QHash<QString, int> m_usage;
    QStackedWidget* m_states;
    QLabel* m_emptyText;
    QListWidget* m_list;
};

} // namespace vd
