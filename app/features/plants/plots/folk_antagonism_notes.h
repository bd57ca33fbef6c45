#pragma once

#include <QWidget>

class QVBoxLayout;

namespace vd {

// The folklore cautions under a plot choice: one line per text, with an info icon, muted.
class FolkAntagonismNotes : public QWidget {
    Q_OBJECT
public:
    explicit FolkAntagonismNotes(QWidget* parent = nullptr);

    // Shows these texts (hidden when there are none).
    void setNotes(const QStringList& notes);
    const QStringList& notes() const { return m_notes; }

private:
    QStringList m_notes;
    QVBoxLayout* m_column;
};

} // namespace vd
