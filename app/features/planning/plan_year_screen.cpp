/*
 * Hosts the three planning tabs in a stack and builds each one on demand. The segmented button,
 * the constructor and the first tab's request for plots all go through showTab(), which gets the
 * page from tabPage() and then moves both the stack and the button. A tab's number is also its
 * index in the stack, in m_built and in the button, so the three must keep the same order.
 */
#include "features/planning/plan_year_screen.h"
#include "l10n/app_localizations.h"

#include "features/planning/plan_year_tabs.h"
#include "features/planning/what_to_grow_tab.h"
#include "shared/navigator.h"
#include "shared/providers/providers.h"
#include "shared/segmented_button.h"
#include "shared/ui_metrics.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

PlanYearScreen::PlanYearScreen(int initialTab, QStringList focusZoneIds, ProviderContainer* container,
                               QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().planningPlanNextSeason(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_focusZoneIds(std::move(focusZoneIds)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("planYearScreen"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, spacing::s, 0, 0);
    column->setSpacing(spacing::s);
    m_tabs = new SegmentedButton(
        {{t.planningWhatToGrow(), QStringLiteral("playlist_add_check"), QStringLiteral("tabWhatToGrow")},
         {t.planningSuggestPlotTab(), QStringLiteral("grid_view"), QStringLiteral("tabSuggestAPlot")},
         {t.planningPlotTimeline(), QStringLiteral("timeline"), QStringLiteral("tabPlotTimeline")}},
        body);
    m_tabs->setObjectName(QStringLiteral("planYearTabs"));
    m_tabs->setFillsWidth(true);
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(spacing::l, 0, spacing::l, 0);
    tabsRow->addWidget(m_tabs);
    column->addLayout(tabsRow);
    m_pages = new QStackedWidget(body);
    // Empty placeholders hold the three positions, so a page built later, in whatever order, still
    // lands at its tab's index.
    for (int i = 0; i < 3; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    column->addWidget(m_pages, 1);
    setBody(body);
    connect(m_tabs, &SegmentedButton::chosen, this, &PlanYearScreen::showTab);
    showTab(std::clamp(initialTab, 0, 2));
}

int PlanYearScreen::currentTab() const {
    return m_pages->currentIndex();
}

QWidget* PlanYearScreen::tabPage(int tab) {
    // A reference into m_built, so assigning `page` below also remembers it for the next call.
    // at() throws for a number outside 0 to 2; unlike showTab(), nothing is clamped here.
    QWidget*& page = m_built.at(std::size_t(tab));
    if (page)
        return page;
    switch (tab) {
    case whatToGrow: {
        auto* what = new WhatToGrowTab(m_container, m_pages);
        connect(what, &WhatToGrowTab::findPlotsRequested, this, [this] { showTab(suggestAPlot); });
        page = what;
        break;
    }
    case suggestAPlot:
        page = makeSuggestAPlotTab(m_focusZoneIds, m_container, m_pages);
        break;
    default:
        page = makePlotTimelineTab(m_container, m_pages);
        break;
    }
    QWidget* placeholder = m_pages->widget(tab);
    // Inserting before removing keeps the indexes: for tab 1 the stack goes from 0, old, 2 to 0,
    // new, old, 2 and then 0, new, 2. removeWidget() does not delete the placeholder, hence the
    // deleteLater().
    m_pages->insertWidget(tab, page);
    m_pages->removeWidget(placeholder);
    placeholder->deleteLater();
    return page;
}

void PlanYearScreen::showTab(int tab) {
    tab = std::clamp(tab, 0, 2);
    m_pages->setCurrentWidget(tabPage(tab));
    // Needed when the change did not come from the button, as with the initial tab.
    m_tabs->setCurrent(tab);
}

} // namespace vd
