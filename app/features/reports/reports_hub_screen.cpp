/*
 * Lists the report pages as tappable rows grouped by domain, and shows the groups that the current
 * scope has records for. The constructor builds the widgets once from a table, and showPresence()
 * afterwards only switches their visibility. Presence values arrive through the provider listener;
 * without a container an empty record stands in, so the page still leaves its loading state. A tap
 * creates the target page on demand and pushes it from this screen.
 */
#include "features/reports/reports_hub_screen.h"

#include "features/home/home_tab_pages.h"
#include "features/reports/reports_providers.h"
#include "l10n/app_localizations.h"
#include "shared/insights_scope_control.h"
#include "shared/list_tile.h"
#include "shared/report_frame.h"
#include "shared/scrolling_column.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

// Texts are kept as pointers to AppLocalizations members, so the table holds no translated
// strings; the constructor resolves them against the texts in use when the screen is built.
struct HubEntry {
    ShellPage page;
    const char* icon;
    QString (AppLocalizations::*title)() const;
    QString (AppLocalizations::*subtitle)() const;
};

struct HubGroup {
    QString (AppLocalizations::*title)() const;
    bool (*shown)(const ReportsScopePresence&);
    std::vector<HubEntry> entries;
};

std::vector<HubGroup> hubGroups() {
    using T = AppLocalizations;
    return {
        {&T::reportsGroupGarden,
         [](const ReportsScopePresence& p) { return p.plantings; },
         {{ShellPage::cropIntelligenceReport, "eco", &T::reportsCropIntelligence,
           &T::reportsCropIntelligenceSubtitle}}},
        {&T::reportsGroupBeekeeping,
         [](const ReportsScopePresence& p) { return p.hives; },
         {{ShellPage::varroaReport, "biotech", &T::reportsVarroa, &T::reportsVarroaSubtitle},
          {ShellPage::honeyYieldReport, "water_drop", &T::reportsHoneyYield, &T::reportsHoneyYieldSubtitle},
          {ShellPage::apiaryReport, "cloud", &T::reportsApiary, &T::reportsApiarySubtitle}}},
        {&T::reportsGroupFlock,
         [](const ReportsScopePresence& p) { return p.birds; },
         {{ShellPage::eggProductionReport, "egg", &T::reportsEggProduction,
           &T::reportsEggProductionSubtitle}}},
        {&T::reportsGroupLivestock,
         [](const ReportsScopePresence& p) { return p.livestock; },
         {{ShellPage::livestockProductionReport, "monitor_weight", &T::reportsLivestock,
           &T::reportsLivestockSubtitle}}},
        {&T::reportsGroupFinance,
         [](const ReportsScopePresence&) { return true; },
         {{ShellPage::financeReport, "receipt_long", &T::reportsFinanceLedger,
           &T::reportsFinanceLedgerSubtitle}}},
        {&T::reportsGroupOverview,
         [](const ReportsScopePresence&) { return true; },
         {{ShellPage::seasonInReview, "calendar_month", &T::reportsSeasonInReview,
           &T::reportsSeasonInReviewSubtitle}}},
    };
}

} // namespace

ReportsHubScreen::ReportsHubScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate(parent).reportsTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("reportsHubScreen"));
    const auto& t = AppLocalizations::ofOrTemplate(parent);
    auto* content = new QWidget(this);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // Fills in `column`, which the rows below are added to. The side margins are zero, so the
    // scope control and the finance card bring their own.
    auto* scroll = makeScrollingColumn(content, column, QMargins(0, spacing::s, 0, spacing::xl), 0, 840);
    outer->addWidget(scroll);
    if (m_ref.hasContainer())
        column->addWidget(new InsightsScopeControl(content, m_ref.containerOrNull(),
                                                   QMargins(spacing::l, 0, spacing::l, spacing::s)));
    // The finance card, where the finance area offers one.
    if (const auto& makeCard = HomeServices::instance().makeFinanceChartCard) {
        auto* cardBox = new QWidget(content);
        auto* cardMargins = new QVBoxLayout(cardBox);
        cardMargins->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::m);
        cardMargins->addWidget(makeCard(cardBox));
        column->addWidget(cardBox);
    }
    for (const HubGroup& g : hubGroups()) {
        Group group;
        group.title = (t.*g.title)();
        group.shown = g.shown;
        group.header = reportGroupHeader(group.title, content);
        column->addWidget(group.header);
        for (const HubEntry& e : g.entries) {
            // A page that is not mounted gets no row. This is asked once, at construction, so
            // pages must be mounted before the screen is built.
            if (!HomeTabPages::hasPage(e.page))
                continue;
            auto* row = makeListTile({.icon = QString::fromLatin1(e.icon),
                                      .title = (t.*e.title)(),
                                      .subtitle = (t.*e.subtitle)(),
                                      .objectName = QStringLiteral("reportRow_") + shellPageName(e.page)},
                                     content);
            // Copied out because `e` belongs to the temporary list of hubGroups(), which is gone
            // by the time the row is clicked.
            const ShellPage page = e.page;
            connect(row, &QPushButton::clicked, this, [this, page] {
                if (Page* opened = HomeTabPages::createPage(page))
                    HomeTabPages::pushFrom(this, opened);
            });
            column->addWidget(row);
            group.rows.push_back(row);
        }
        m_groups.push_back(std::move(group));
    }
    column->addStretch(1);
    // Built after the groups and before listening, because showPresence() uses both m_groups and
    // m_states.
    m_states = new ReportStateView(content, this);
    setBody(m_states);
    m_states->showLoading();
    showPresence(AsyncValue<ReportsScopePresence>::loading());
    m_ref.listen(reportsScopePresenceProvider,
                 [this](const AsyncValue<ReportsScopePresence>& v) { showPresence(v); });
    if (!m_ref.hasContainer()) {
        // With the empty record only finance and the overview pass their predicates, provided they
        // have rows.
        showPresence(AsyncValue<ReportsScopePresence>::data({}));
    }
}

void ReportsHubScreen::showPresence(const AsyncValue<ReportsScopePresence>& value) {
    // The value is tested before the loading flag, so a reload that still carries one keeps the
    // groups on screen instead of going back to the loading view.
    if (value.hasValue())
        m_last = value.value();
    else if (value.isLoading())
        return m_states->showLoading();
    // A failure keeps the last record (none: the always-shown groups alone).
    for (Group& g : m_groups) {
        const bool shown = g.shown(m_last) && !g.rows.empty();
        g.header->setVisible(shown);
        for (QPushButton* row : g.rows)
            row->setVisible(shown);
    }
    m_states->showContent();
}

// Reads isHidden() rather than isVisible(), so the answer reflects showPresence() even while the
// screen itself is not on display. With only hives in the scope the list is beekeeping, finance,
// overview, as long as each has a row.
QStringList ReportsHubScreen::shownGroups() const {
    QStringList titles;
    for (const Group& g : m_groups)
        if (!g.header->isHidden())
            titles << g.title;
    return titles;
}

QString ReportsHubScreen::state() const {
    return m_states->state();
}

// Finds hidden rows too, and gives null for a page that got no row. The name is the one set in the
// constructor, "reportRow_" plus shellPageName() of the page.
QPushButton* ReportsHubScreen::row(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

} // namespace vd
