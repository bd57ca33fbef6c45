#pragma once

#include "shared/scrim.h"

#include <QDialog>
#include <QPointer>

namespace vd {

// A modal dialog drawn inside its window, over a scrim, with its own rounded card, border and
// shadow: it looks the same with or without a window manager or compositor (a top-level dialog
// has no frame and no dimmed backdrop without one). Tab stays inside it, Escape rejects it, a
// click on the scrim rejects it, and the focus goes back where it was when it closes.
// It works with exec(), open() and show() like any QDialog. While its window is not on screen
// (a widget test that never shows one) it opens as an ordinary top-level dialog instead.
class InWindowDialog : public QDialog {
    Q_OBJECT
public:
    enum class Placement { centre, bottom };
    explicit InWindowDialog(QWidget* parent, Placement placement = Placement::centre);
    ~InWindowDialog() override;

    void setVisible(bool visible) override;
    // Escape, a click on the scrim or Cancel: a form in it with unsaved input asks first.
    void reject() override;
    // Whether it is shown inside its window now.
    bool isInWindow() const { return !m_scrim.isNull(); }
    // The window it is drawn in while shown there.
    QWidget* host() const { return m_host; }

    // The in-window dialog open on top, if any (the newest of nested ones).
    static InWindowDialog* topmost();

protected:
    // The size to take inside an area of `area`; the default is the dialog's own preferred size
    // between its minimum and maximum, within the area less a margin.
    virtual QSize sizeWithin(const QSize& area) const;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Call when the content changes its size (the default reacts to layout requests).
    void place();

private:
    void embed(QWidget* host);
    void release();
    void focusInside();

    Placement m_placement;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_originalParent;
    Qt::WindowFlags m_originalFlags;
    QPointer<QWidget> m_previousFocus;
    QPointer<Scrim> m_scrim;
};

// The modal a user would answer now: the topmost in-window dialog, else Qt's active modal
// window (for tests that drive dialogs).
QWidget* activeModal();

} // namespace vd
