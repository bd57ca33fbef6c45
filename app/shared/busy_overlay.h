#pragma once

// A translucent black layer (alpha 136) with a spinning ring that covers its parent and takes
// every click and key while shown. It follows the parent's size. Usage:
//   m_busy = new BusyOverlay(page);   // hidden
//   m_busy->setBusy(true);            // shown, raised, holds the focus

#include <QWidget>

namespace vd {

class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget* parent);
    void setBusy(bool busy);
    bool isBusy() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vd
