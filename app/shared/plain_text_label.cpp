/*
 * Builds the label in one call, applying the object name and the colour only when they are given.
 */
#include "shared/plain_text_label.h"

#include "shared/type_label.h"
#include "shared/ui_texts.h"
#include "shared/wrapped_label.h"

#include <QLabel>

namespace vd {

QLabel* plainTextLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent,
                       const QString& objectName) {
    auto* label = new WrappedLabel(parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    // Replaces QLabel's automatic detection of rich text, so markup in the text shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(typeFont(role));
    alignToReadingEdge(label);
    // A default QColor is invalid and leaves the label's colour alone.
    if (color.isValid())
        setLabelColor(label, color);
    return label;
}

} // namespace vd
