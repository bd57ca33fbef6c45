#pragma once

#include "shared/providers/consumer_ref.h"

#include <QFuture>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace vd {

class ProgressRing;

// The Insights tab: in one scrolling column the scope control, the reports entry, the status
// cards, the finance and equipment cards, soil, climate, causes of death and recent activity.
// Each section watches its own providers; the screen only refreshes them.
class InsightsScreen : public QWidget {
    Q_OBJECT
public:
    explicit InsightsScreen(QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    // Refreshes the drought level and the weather alerts (one guard: a failed first step skips
    // the second; failures say nothing), then recomputes every section. Completes on the UI
    // thread; a second call while one runs joins it.
    QFuture<void> refresh();
    bool isRefreshing() const { return m_refreshing; }
    QWidget* section(const QString& objectName) const;

private:
    ConsumerRef m_ref;
    QVBoxLayout* m_column = nullptr;
    QToolButton* m_refresh = nullptr;
    ProgressRing* m_ring = nullptr;
    bool m_refreshing = false;
    QFuture<void> m_running;
};

} // namespace vd
