#pragma once

#include "shared/in_window_dialog.h"

class QScrollArea;

namespace vd {

// A modal panel that rises from the bottom of its window, with a drag handle on top; Escape or a
// click on the scrim above it closes it. Content taller than nine tenths of the window scrolls.
// It is drawn inside the window (see InWindowDialog), so its rounded corners show the scrim, not
// black squares, on a desktop without a compositor.
class BottomSheet : public InWindowDialog {
    Q_OBJECT
public:
    BottomSheet(QWidget* content, QWidget* parent);

    void setDragHandleVisible(bool visible);
    QWidget* content() const { return m_content; }
    // Keeps `footer` (the sheet's actions) below the scrolling content, always in view however
    // short the window; the sheet takes it.
    void setFooter(QWidget* footer);
    QWidget* footer() const { return m_footer; }

protected:
    QSize sizeWithin(const QSize& area) const override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_handle;
    QWidget* m_content;
    QScrollArea* m_scroll;
    QWidget* m_footer = nullptr;
};

// Shows the sheet and waits for it to close; the result is the dialog code.
int showBottomSheet(QWidget* parent, QWidget* content);

} // namespace vd
