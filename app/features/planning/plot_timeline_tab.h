#pragma once

#include "data/services/planning/public/plot_timeline_tracks.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace vd {

class PlanningApi;
class ProviderContainer;
class PlotTimelineChart;

// The "Plot Timeline" tab: when each bed, row, field and plain plot frees up over the next 140 days,
// the crunch and overdue warnings, and the planned crops still waiting for a plot. Loads once
// when opened (off the UI thread; frost dates may reach the climate archive) and again when a
// table it reads changes; a failed load says so and offers Retry.
class PlotTimelineTab : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<PlotTimelineBoard()>;

    // Without a loader the climate service at its configured address gives the frost dates.
    explicit PlotTimelineTab(ProviderContainer* container = nullptr, QWidget* parent = nullptr,
                             Loader loader = {});
    ~PlotTimelineTab() override;

    // Loads done so far (tests).
    int loads() const { return m_loads; }
    bool isLoading() const { return m_loading; }
    PlotTimelineChart* chart() const { return m_chart; }
    void reload();

    // The crunch warning's text.
    static QString crunchText(const QObject* view, const TimelineCrunch& crunch, const QDate& today);

Q_SIGNALS:
    void loaded();

private:
    void showState(QWidget* content);
    void showBoard(const PlotTimelineBoard& board);
    void showError(const QString& text);

    QPointer<ProviderContainer> m_container;
    std::shared_ptr<PlanningApi> m_planning;
    Loader m_loader;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    PlotTimelineChart* m_chart = nullptr;
    int m_loads = 0;
    bool m_loading = false;
    bool m_reloadPending = false;
};

} // namespace vd
