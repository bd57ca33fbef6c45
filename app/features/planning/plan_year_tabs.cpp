/*
 * Creates the two tabs behind plain QWidget pointers, so that the screen needs neither tab's
 * header; the plot ids become a set, which drops duplicates.
 */
#include "features/planning/plan_year_tabs.h"

#include "features/planning/plot_timeline_tab.h"
#include "features/planning/suggest_a_plot_tab.h"

#include <QSet>

namespace vd {

QWidget* makeSuggestAPlotTab(const QStringList& focusZoneIds, ProviderContainer* container, QWidget* parent) {
    return new SuggestAPlotTab(QSet<QString>(focusZoneIds.begin(), focusZoneIds.end()), container, parent);
}

QWidget* makePlotTimelineTab(ProviderContainer* container, QWidget* parent) {
    return new PlotTimelineTab(container, parent);
}

} // namespace vd
