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

constexpr char kLabelColor[] = "vdLabelColor";

void applyLabelColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

// Under the program's style sheet, a widget styled again (its unpolish and polish) gets back the
// palette it had when first polished, so a colour given later was lost now and then, as the
// order of the two went. Once the styling is done, the colour given last comes back.
class LabelColorKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()) {
            const QVariant kept = watched->property(kLabelColor);
            auto* widget = static_cast<QWidget*>(watched);
            if (kept.isValid() && widget->palette().color(QPalette::WindowText) != kept.value<QColor>())
                applyLabelColor(widget, kept.value<QColor>());
        }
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
    widget->setProperty(kLabelColor, color);
    applyLabelColor(widget, color);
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
