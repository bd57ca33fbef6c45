#pragma once

#include "features/plants/plots/rows_split.h"
#include "shared/in_window_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vd {

// "Set row for …": no row, one row, or a split with a count per row, and the total. Writes
// nothing; answer() is what the opener stores.
class RowsDialog : public InWindowDialog {
    Q_OBJECT
public:
    RowsDialog(const RowsQuestion& question, QWidget* parent);

    const RowsSplit& split() const { return m_split; }
    std::optional<RowsAnswer> answer() const { return m_split.answer(); }

private:
    void showRows();
    void showAddArea();
    void addRow(const QString& name);

    RowsSplit m_split;
    QStringList m_savedRows;
    bool m_adding = false;
    QLabel* m_total;
    QToolButton* m_totalMinus;
    QWidget* m_rowsArea;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_addArea;
    QVBoxLayout* m_addLayout;
    QLineEdit* m_newRow = nullptr;
    QPushButton* m_save;
};

} // namespace vd
