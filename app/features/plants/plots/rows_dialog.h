#pragma once

#include "features/plants/plots/rows_split.h"
#include "shared/in_window_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vd {

class CountField;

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
    // The sum line and Save, after a typed count (the fields stay as they are while typing).
    void showSummary();
    void showAddArea();
    void addRow(const QString& name);

    RowsSplit m_split;
    QStringList m_savedRows;
    bool m_adding = false;
    CountField* m_total;
    QLabel* m_summary = nullptr;
    QWidget* m_rowsArea;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_addArea;
    QVBoxLayout* m_addLayout;
    QLineEdit* m_newRow = nullptr;
    QPushButton* m_save;
};

} // namespace vd
