#include "shared/type_label.h"

#include <QGuiApplication>
#include <QLabel>

namespace vd {

void spaceLetters(QLabel* label, qreal spacing) {
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return;
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(f);
}

Qt::Alignment startAlignment() {
    return Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

void setLabelColor(QWidget* widget, const QColor& color) {
    if (!color.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

QLabel* typeLabel(const QString& value, TypeRole role, const QColor& color, QWidget* parent, bool oneLine) {
    auto* l = new QLabel(value, parent);
    l->setFont(typeFont(role));
    l->setWordWrap(!oneLine);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(startAlignment() | Qt::AlignVCenter);
    // Outside text (an alert feed's English in the Arabic interface) keeps its own reading
    // order, so its full stop stays at its end.
    const bool rtlInterface = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (!value.isEmpty() && value.isRightToLeft() != rtlInterface)
        l->setLayoutDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    setLabelColor(l, color);
    return l;
}

} // namespace vd
