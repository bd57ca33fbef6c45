#include "shared/scrolling_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

QScrollArea* makeScrollingColumn(QWidget* parent, QVBoxLayout*& column, const QMargins& margins, int spacing,
                                 int maxContentWidth) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setMaximumWidth(maxContentWidth);
    column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    scroll->setWidget(content);
    if (maxContentWidth < QWIDGETSIZE_MAX)
        scroll->setAlignment(Qt::AlignHCenter);
    return scroll;
}

} // namespace vd
