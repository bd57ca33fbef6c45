#include "features/plants/plant_style.h"
#include "shared/surface_role.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

void setLabelStyle(QLabel* label, TypeRole role, const QColor& color) {
    label->setFont(typeFont(role));
    // Text in another script than the interface (a Latin name in Arabic) still starts at the
    // reading edge.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    if (color.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        label->setPalette(p);
    }
}

QLabel* styledLabel(const QString& text, TypeRole role, QWidget* parent, const QColor& color) {
    auto* label = new QLabel(text, parent);
    setLabelStyle(label, role, color);
    return label;
}

QWidget* centredColumn(QWidget* content, int maxWidth) {
    auto* outer = new QWidget;
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    content->setMaximumWidth(maxWidth);
    row->addWidget(content, 100);
    row->addStretch(1);
    setOutlinedFields(outer);
    return outer;
}

QScrollArea* plainScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QScrollArea* scrollingForm(QWidget* parent, QVBoxLayout*& column, int maxWidth) {
    auto* scroll = plainScrollArea(parent);
    auto* body = new QWidget;
    column = new QVBoxLayout(body);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::xl);
    column->setSpacing(spacing::m);
    scroll->setWidget(centredColumn(body, maxWidth));
    return scroll;
}

QWidget* labelledField(const QString& label, QWidget* field, QWidget* parent, QLabel** labelOut) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* l = styledLabel(label, TypeRole::bodySmall, box, activeColorScheme().outline);
    column->addWidget(l);
    column->addWidget(field);
    if (labelOut)
        *labelOut = l;
    return box;
}

QWidget* columnBox(QWidget* parent, QVBoxLayout*& layout, int gap) {
    auto* w = new QWidget(parent);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    return w;
}

QString emojiFontFamily() {
    static const QString family = [] {
        for (const QString& f : QFontDatabase::families())
            if (f.contains(QLatin1String("Emoji"), Qt::CaseInsensitive))
                return f;
        return QString();
    }();
    return family;
}

} // namespace vd
