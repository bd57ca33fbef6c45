#include "features/plants/plots/plot_presenter.h"

#include "features/plants/plots/widget_plot_presenter.h"

namespace vd {

namespace {
PlotPresenter* g_installed = nullptr;
} // namespace

PlotPresenter& PlotPresenter::current() {
    static WidgetPlotPresenter widgets;
    return g_installed ? *g_installed : widgets;
}

void PlotPresenter::install(PlotPresenter* presenter) {
    g_installed = presenter;
}

} // namespace vd
