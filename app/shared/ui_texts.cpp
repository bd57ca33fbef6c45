#include "shared/ui_texts.h"

#include <QGuiApplication>
#include <QLabel>

namespace vd {

QString inReadingDirection(const QString& text) {
    // A right-to-left mark sets the paragraph's direction without showing anything.
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(0x200F) + text : text;
}

void alignToReadingEdge(QLabel* label) {
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    label->setAlignment((label->alignment() & Qt::AlignVertical_Mask) | Qt::AlignAbsolute |
                        (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace vd
