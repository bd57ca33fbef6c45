/*
 * Assembles the insights column and runs its manual refresh. The constructor hands one container,
 * which may be null, to the sections, and from then on they update themselves without the screen.
 * refresh() swaps the button for a progress ring, runs the weather syncs and then invalidates the
 * shared providers, which is how the new data reaches the sections.
 */
#include "features/insights/insights_screen.h"

#include "data/services/weather/public/weather_api.h"
#include "features/home/home_tab_pages.h"
#include "features/insights/biodiversity_card.h"
#include "features/insights/insights_providers.h"
#include "features/insights/insights_sections.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/insights_scope_control.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

InsightsScreen::InsightsScreen(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("insightsScreen"));
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = makeScrollingColumn(
        this, m_column, QMargins(spacing::l, spacing::s, spacing::l, spacing::xl), spacing::m, 880);
    outer->addWidget(scroll);
    ProviderContainer* c = m_ref.containerOrNull();

    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* scopeControl = new InsightsScopeControl(top, c, QMargins());
    topRow->addWidget(scopeControl, 1);
    // With the scope control hidden (one place) the button still sits at the row's end.
    topRow->addStretch(0);
    // The ring and the button share the end of the row, and refresh() shows one or the other.
    m_ring = new ProgressRing(top);
    m_ring->hide();
    topRow->addWidget(m_ring, 0, Qt::AlignTop);
    m_refresh = iconButton(QStringLiteral("refresh"), t.insightsRefreshTooltip(),
                           QStringLiteral("insightsRefresh"), top);
    connect(m_refresh, &QToolButton::clicked, this, [this] { refresh(); });
    topRow->addWidget(m_refresh, 0, Qt::AlignTop);
    m_column->addWidget(top);

    m_column->addWidget(new InsightsReportsEntry(this));
    m_column->addWidget(new InsightsStatusSection(c, this));
    if (const auto& finance = HomeServices::instance().makeFinanceChartCard)
        if (QWidget* card = finance(this))
            m_column->addWidget(card);
    m_column->addWidget(new InsightsAssetsCard(c, this));
    m_column->addWidget(new InsightsSoilSection(c, this));
    m_column->addWidget(new InsightsClimateSection(c, this));
    m_column->addWidget(new BiodiversityCard(c, this));
    m_column->addWidget(new InsightsCausesSection(c, this));
    m_column->addWidget(new InsightsRecentActivity(c, this));
    m_column->addStretch(1);
}

// The search goes through all descendants, not just the column's direct sections, and gives null
// when no widget has the name.
QWidget* InsightsScreen::section(const QString& objectName) const {
    return findChild<QWidget*>(objectName);
}

QFuture<void> InsightsScreen::refresh() {
    if (m_refreshing)
        return m_running;
    // Shared because both answer callbacks hold a copy of done, while a QPromise itself can't be
    // copied.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_running = promise->future();
    // With no container there is nothing to sync, so the caller gets a finished future and the
    // button stays as it was.
    if (!m_ref.hasContainer()) {
        promise->finish();
        return m_running;
    }
    m_refreshing = true;
    m_refresh->hide();
    m_ring->show();
    // The syncs can outlast the screen, so done checks this pointer before it touches any member.
    QPointer<InsightsScreen> self(this);
    const auto done = [self, promise] {
        if (self) {
            // Cleared before the promise finishes, so a caller that refreshes again on completion
            // starts a new run instead of joining the finished one.
            self->m_refreshing = false;
            self->m_ring->hide();
            self->m_refresh->show();
            // Runs after a failed sync too, since both callbacks lead to done.
            invalidateInsightsProviders(self->m_ref.container());
        }
        promise->finish();
    };
    const auto weather = m_ref.read(faceProvider<WeatherApi>());
    // Both syncs are bounded by their services' deadlines and never fail; a failure of either
    // is not the screen's to report.
    whenAnswered(
        this, weather->runManualSyncs(), [done](const ManualWeatherSyncsReport&) { done(); },
        [done](const Failure&) { done(); });
    return m_running;
}

} // namespace vd
