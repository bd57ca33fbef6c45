#include "shared/busy_overlay.h"

#include "shared/progress_ring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vd {

BusyOverlay::BusyOverlay(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("busyOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new ProgressRing(this, 40, 4), 0, Qt::AlignCenter);
    layout->addStretch();
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

void BusyOverlay::setBusy(bool busy) {
    if (busy) {
        setGeometry(parentWidget()->rect());
        raise();
        show();
        setFocus();
    } else {
        hide();
    }
}

bool BusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 136));
}

void BusyOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void BusyOverlay::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

} // namespace vd
