#include "shared/reading_edge_labels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace vd {

namespace {

class ReadingEdgeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched))
                placeAtReadingEdge(label);
        return false;
    }
};

} // namespace

void placeAtReadingEdge(QLabel* label) {
    const Qt::Alignment a = label->alignment();
    if (label->layoutDirection() != Qt::RightToLeft || (a & Qt::AlignAbsolute) ||
        (a & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
        return;
    label->setAlignment((a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute | Qt::AlignRight);
}

void installReadingEdgeLabels(QApplication& app) {
    static const char* const kInstalled = "vdReadingEdgeLabels";
    if (app.property(kInstalled).toBool())
        return;
    app.setProperty(kInstalled, true);
    app.installEventFilter(new ReadingEdgeFilter(&app));
}

} // namespace vd
