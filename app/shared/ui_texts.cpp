#include "shared/ui_texts.h"

#include <QGuiApplication>
#include <QLabel>

namespace vd {

QString inReadingDirection(const QString& text) {
    // A right-to-left mark sets the paragraph's direction without showing anything.
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(0x200F) + text : text;
}

QString asOneUnit(const QString& text) {
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (text.isEmpty() || text.isRightToLeft() == rtl)
        return text;
    // Marks of the text's own direction on both sides hold its number and word together.
    const QChar mark = text.isRightToLeft() ? QChar(0x200F) : QChar(0x200E);
    return mark + text + mark;
}

void alignToReadingEdge(QLabel* label) {
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    label->setAlignment((label->alignment() & Qt::AlignVertical_Mask) | Qt::AlignAbsolute |
                        (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace vd
