#pragma once

#include <QPointer>
#include <QWidget>

namespace vd {

// The dimmed layer between a window's page and the dialog or sheet shown over it: it covers the
// whole window, takes every click and wheel turn meant for the page, and draws the shadow of
// the panel above it. A click on it asks the panel to close (`dismissRequested`).
class Scrim : public QWidget {
    Q_OBJECT
public:
    // Covers `host` and follows its size; `panel` is the widget shown above it.
    Scrim(QWidget* host, QWidget* panel);
    QWidget* panel() const { return m_panel; }
    // The corner radius of the panel's shadow; the sheet's lower corners are square.
    void setPanelShape(int radius, bool squareBottom);

Q_SIGNALS:
    void dismissRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QWidget> m_panel;
    int m_radius = 28;
    bool m_squareBottom = false;
    bool m_pressed = false;
};

} // namespace vd
