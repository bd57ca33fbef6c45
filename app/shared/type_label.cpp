#include "shared/type_label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QVariant>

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

namespace {

// The colour given last, and every colour the widget had from this function or before it.
constexpr char kLabelColor[] = "vdLabelColor";
constexpr char kLabelColorsOwn[] = "vdLabelColorsOwn";

void applyLabelColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

// Under the program's style sheet, a widget styled again (its unpolish and polish) gets back the
// palette it had when first polished, so a colour given later was lost now and then, as the
// order of the two went. Once the styling is done, the colour given last comes back; a colour
// that a style-sheet rule gives (one the widget never had from here) stays.
class LabelColorKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::StyleChange || !watched->isWidgetType())
            return false;
        const QVariant kept = watched->property(kLabelColor);
        if (!kept.isValid())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QColor now = widget->palette().color(QPalette::WindowText);
        if (now != kept.value<QColor>() && watched->property(kLabelColorsOwn).toList().contains(now))
            applyLabelColor(widget, kept.value<QColor>());
        return false;
    }
};

void keepLabelColors() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new LabelColorKeeper(QCoreApplication::instance()));
}

} // namespace

void setLabelColor(QWidget* widget, const QColor& color) {
    if (!color.isValid())
        return;
    keepLabelColors();
    QVariantList own = widget->property(kLabelColorsOwn).toList();
    for (const QColor& c : {widget->palette().color(QPalette::WindowText), color})
        if (!own.contains(c))
            own << c;
    widget->setProperty(kLabelColorsOwn, own);
    widget->setProperty(kLabelColor, color);
    applyLabelColor(widget, color);
}

QLabel* typeLabel(const QString& value, TypeRole role, const QColor& color, QWidget* parent, bool oneLine) {
    return typeLabel(new QLabel(parent), value, role, color, oneLine);
}

QLabel* typeLabel(QLabel* l, const QString& value, TypeRole role, const QColor& color, bool oneLine) {
    l->setText(value);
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
