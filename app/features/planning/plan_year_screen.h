#pragma once

#include "shared/page.h"

#include <QPointer>
#include <QStringList>
#include <array>

class QStackedWidget;

namespace vd {

class ProviderContainer;
class SegmentedButton;

// Where the user plans next season: what to grow, placing it in plots, and the plots' timeline,
// one tab each. Each tab is built the first time it is shown.
class PlanYearScreen : public Page {
    Q_OBJECT
public:
    enum Tab { whatToGrow = 0, suggestAPlot = 1, plotTimeline = 2 };

    explicit PlanYearScreen(int initialTab = whatToGrow, QStringList focusZoneIds = {},
                            ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    int currentTab() const;
    void showTab(int tab);
    // The tab's page, built now if it was not yet.
    QWidget* tabPage(int tab);

private:
    QPointer<ProviderContainer> m_container;
    QStringList m_focusZoneIds;
    SegmentedButton* m_tabs;
    QStackedWidget* m_pages;
    std::array<QWidget*, 3> m_built{};
};

} // namespace vd
