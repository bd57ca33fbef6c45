#include "shared/charts/entry_tips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <cmath>

namespace vd {

void EntryTips::describe(QWidget* chart, const QString& name, const QStringList& labels) {
    chart->setAccessibleName(name);
    chart->setAccessibleDescription(labels.join(QStringLiteral("; ")));
}

bool EntryTips::showTip(QWidget* chart, QEvent* event, const QStringList& labels) {
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const int i = indexAt(help->pos().x(), chart->width(), int(labels.size()));
    if (i < 0 || labels[i].isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), labels[i], chart);
    }
    return true;
}

int EntryTips::indexAt(double x, double width, int count) {
    if (count <= 0 || width <= 0 || x < 0 || x >= width)
        return -1;
    return std::min(count - 1, static_cast<int>(std::floor(x / (width / count))));
}

} // namespace vd
