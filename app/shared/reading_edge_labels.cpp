/*
 * Moves left-aligned labels and line edits to the right edge in right-to-left layouts. One event
 * filter on the application watches for polish events and passes each label or line edit to its
 * placeAtReadingEdge overload. The overload rewrites the alignment with Qt::AlignAbsolute, which
 * also makes it skip that widget on a later polish.
 */
#include "shared/reading_edge_labels.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {

class ReadingEdgeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                placeAtReadingEdge(label);
            else if (auto* edit = qobject_cast<QLineEdit*>(watched))
                placeAtReadingEdge(edit);
        }
        // False lets the widget still receive its polish event.
        return false;
    }
};

} // namespace

void placeAtReadingEdge(QLabel* label) {
    const Qt::Alignment a = label->alignment();
    if (label->layoutDirection() != Qt::RightToLeft || (a & Qt::AlignAbsolute) ||
        (a & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
        return;
    // Without AlignAbsolute, Qt would mirror AlignRight back to the left in this layout direction.
    label->setAlignment((a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute | Qt::AlignRight);
}

void placeAtReadingEdge(QLineEdit* edit) {
    const Qt::Alignment a = edit->alignment();
    // A spin box or date field places its own text.
    if (edit->layoutDirection() != Qt::RightToLeft || (a & Qt::AlignAbsolute) ||
        (a & Qt::AlignHorizontal_Mask) != Qt::AlignLeft ||
        qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        return;
    edit->setAlignment((a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute | Qt::AlignRight);
}

void installReadingEdgeLabels(QApplication& app) {
    static const char* const kInstalled = "vdReadingEdgeLabels";
    // The mark lives on the application object, so a repeated call adds no second filter.
    if (app.property(kInstalled).toBool())
        return;
    app.setProperty(kInstalled, true);
    app.installEventFilter(new ReadingEdgeFilter(&app));
}

} // namespace vd
