#pragma once

#include "data/services/apiary/public/per_box_inspection.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vd {

// The inspection form's box-by-box counts: a row of bees, brood and honey per box of the hive,
// folded until opened (open at first when the inspection already has values). It follows the
// hive's box list: a box added while the form is open gets its row, a box taken away its row's
// values with it.
class PerBoxSection : public QWidget {
    Q_OBJECT
public:
    PerBoxSection(const PerBoxInspection& start, QWidget* parent = nullptr);

    void setBoxes(const std::vector<HiveBox>& boxes, const QStringList& labels);
    int boxCount() const { return int(m_rows.size()); }
    // The breakdown of the fields: one entry per box; unreadable text gives none and is flagged.
    PerBoxInspection breakdown() const;
    // Whether a field holds text that does not read as a count.
    bool hasProblems() const;
    QLineEdit* field(int box, int kind) const;

Q_SIGNALS:
    void changed(const PerBoxInspection& breakdown);

private:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* fields[3] = {nullptr, nullptr, nullptr};
    };
    void emitChanged();
    void setOpen(bool open);

    PerBoxInspection m_start;
    std::vector<Row> m_rows;
    QPushButton* m_head = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_body = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_problem = nullptr;
    bool m_open = false;
};

} // namespace vd
