#pragma once

#include <QDialog>

class QScrollArea;

namespace vd {

// A modal panel that rises from the bottom of its window, with a drag handle on top; Escape
// closes it. Content taller than nine tenths of the window scrolls.
class BottomSheet : public QDialog {
    Q_OBJECT
public:
    BottomSheet(QWidget* content, QWidget* parent);

    void setDragHandleVisible(bool visible);
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_handle;
    QWidget* m_content;
    QScrollArea* m_scroll;
};

// Shows the sheet and waits for it to close; the result is the dialog code.
int showBottomSheet(QWidget* parent, QWidget* content);

} // namespace vd
