#pragma once

#include <QString>
#include <QStringList>

class QEvent;
class QWidget;

namespace vd {

// The texts of the entries of a strip chart whose entries share its width equally, oldest at the
// left: the entry under the pointer as its tooltip ("12 mites · Mar 5, 2025"), and every entry as
// the chart's accessible description, so a reader that cannot see the bars hears them.
class EntryTips {
public:
    static void describe(QWidget* chart, const QString& name, const QStringList& labels);
    // Answers a tooltip event over `chart`; false for any other event.
    static bool showTip(QWidget* chart, QEvent* event, const QStringList& labels);
    // The entry under `x` of a chart `width` wide with `count` entries; -1 outside.
    static int indexAt(double x, double width, int count);
};

} // namespace vd
