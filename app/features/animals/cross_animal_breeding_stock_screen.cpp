/*
 * Shows breeding stock of several kinds of animal in tabs, with separate pages for loading,
 * failure and no data. An answer from the animals service gives each group a tab and an empty
 * placeholder; the first visit to a tab swaps the placeholder for its real content, and bird and
 * livestock lists then grow in batches as they are scrolled. The tab bar, the stacked views and
 * m_tabs share one order, so an index into one is valid in the others, and code that changes one
 * must keep the rest in step. Loads are numbered so that only the newest may change the screen.
 */
#include "features/animals/cross_animal_breeding_stock_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/services/animals/public/animals_api.h"
#include "features/animals/breeds/bird_breeding_card.h"
#include "features/animals/breeds/livestock_breeding_card.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

namespace vd {

namespace {

// Rows built at once: a screenful and some, so scrolling finds the next ones ready.
constexpr std::size_t kRowBatch = 24;

// The values double as page indexes in m_states. The constructor has to insert the pages in this
// order, because a stacked widget appends a page whose index is past its end: kTabs inserted first
// would land at 0, not 3.
enum StockState { kLoading, kFailed, kEmpty, kTabs };

// Adds only the upper stretch. The caller adds its widgets and then a closing stretch; without
// that second one the content sinks to the bottom instead of sitting in the middle.
QWidget* centredColumn(QWidget* parent, QVBoxLayout*& column) {
    auto* holder = new QWidget(parent);
    column = new QVBoxLayout(holder);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    column->addStretch(1);
    return holder;
}

QWidget* emptyState(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    QVBoxLayout* column = nullptr;
    QWidget* empty = centredColumn(parent, column);
    empty->setObjectName(QStringLiteral("crossStockEmpty"));
    column->addWidget(Icons::label(QStringLiteral("account_tree"), 64, s.onSurfaceVariant, empty), 0,
                      Qt::AlignCenter);
    auto* title = plainTextLabel(t.animalsNoBreedingDataYet(), TypeRole::titleMedium, {}, empty);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* body = plainTextLabel(t.animalsAddBeeQueenBird(), TypeRole::bodyMedium, s.onSurfaceVariant, empty);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addStretch(1);
    return empty;
}

// A row's title over its breeding card; `makeCard` builds the card in the row.
QWidget* animalRow(const QString& title, const std::function<QWidget*(QWidget*)>& makeCard, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("crossStockRow"));
    auto* box = new QVBoxLayout(row);
    box->setContentsMargins(0, spacing::s, 0, spacing::s);
    box->setSpacing(spacing::xs);
    auto* label = plainTextLabel(title, TypeRole::titleSmall, {}, row, QStringLiteral("crossStockRowTitle"));
    label->setWordWrap(true);
    box->addWidget(label);
    // The card is built before this function returns, which is why callers may pass a lambda that
    // captures their locals by reference.
    box->addWidget(makeCard(row));
    return row;
}

} // namespace

// Creates the four state pages first and starts the load last, since loading switches m_states and
// may write to m_error.
CrossAnimalBreedingStockScreen::CrossAnimalBreedingStockScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().animalsBreedingStockTitle(), parent)
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("crossAnimalBreedingStockScreen"));
    const ColorScheme& s = activeColorScheme();
    m_states = new QStackedWidget(this);

    auto* loading = new QWidget(m_states);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->insertWidget(kLoading, loading);

    QVBoxLayout* failedColumn = nullptr;
    QWidget* failed = centredColumn(m_states, failedColumn);
    m_error =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, failed, QStringLiteral("crossStockError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    failedColumn->addWidget(m_error);
    auto* retry = outlinedButton(t.animalsRetry(), failed, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("crossStockRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    m_states->insertWidget(kFailed, failed);

    m_states->insertWidget(kEmpty, emptyState(m_states));

    auto* tabs = new QWidget(m_states);
    auto* tabsColumn = new QVBoxLayout(tabs);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    m_tabBar = new QTabBar(tabs);
    m_tabBar->setObjectName(QStringLiteral("crossStockTabs"));
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setElideMode(Qt::ElideNone);
    m_tabBar->setDrawBase(false);
    setStyleRole(m_tabBar, StyleRole::tabs); // underlined tabs, from the theme
    m_tabBar->setFont(typeFont(TypeRole::titleSmall));
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(spacing::l, spacing::s, spacing::l, 0);
    barRow->addWidget(m_tabBar, 1);
    tabsColumn->addLayout(barRow);
    m_views = new QStackedWidget(tabs);
    tabsColumn->addWidget(m_views, 1);
    // Covers tab changes by the user. Code that moves the bar itself blocks this signal and calls
    // showTab where needed.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) { showTab(index); });
    m_states->insertWidget(kTabs, tabs);

    setBody(m_states);
    load();
}

// Taken from m_tabs, which a reload leaves alone until its answer arrives, so the previous labels
// are still returned while loading or after a failure.
QStringList CrossAnimalBreedingStockScreen::tabLabels() const {
    QStringList out;
    for (const TabView& v : m_tabs)
        out << v.tab.label;
    return out;
}

// Counts the rows built so far, not the animals in the tab: a list of 60 gives 24 after its first
// batch. An index out of range gives 0, and the bees tab never adds to its count because its
// content is a page of its own.
int CrossAnimalBreedingStockScreen::rowsShown(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return 0;
    return static_cast<int>(m_tabs[static_cast<std::size_t>(index)].shown);
}

// Serves both the first load and the retry button. Without a container it stops on the loading
// page and sends no request.
void CrossAnimalBreedingStockScreen::load() {
    m_loaded = false;
    m_states->setCurrentIndex(kLoading);
    if (!m_ref.hasContainer())
        return;
    // Each load takes a new number and both callbacks compare it with m_asked, so a late answer to
    // an older load changes nothing.
    const int asked = ++m_asked;
    whenAnswered(
        this, m_ref.read(faceProvider<AnimalsApi>())->breedingStockTabs(),
        [this, asked](std::vector<BreedingStockTab> tabs) {
            if (asked == m_asked)
                showTabs(std::move(tabs));
        },
        [this, asked](const Failure& failure) {
            // An outdated failure must be dropped too, or it would cover tabs that a newer load
            // has already shown.
            if (asked != m_asked)
                return;
            m_error->setText(
                AppLocalizations::ofOrTemplate().animalsBreedingStockCouldNot(friendlyError(failure)));
            m_states->setCurrentIndex(kFailed);
        });
}

// Replaces all tabs with the new set, then builds only the first one; the others wait until they
// are selected.
void CrossAnimalBreedingStockScreen::showTabs(std::vector<BreedingStockTab> tabs) {
    // Removing and adding tabs changes the bar's current index; the first tab added becomes
    // current by itself. Unblocked, that would call showTab while m_tabs does not yet match the
    // bar.
    const QSignalBlocker quiet(m_tabBar);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    // Taking a widget out of the stack does not delete it, hence the separate deleteLater. The
    // loop ends when widget(0) returns null for an empty stack.
    while (QWidget* w = m_views->widget(0)) {
        m_views->removeWidget(w);
        w->deleteLater();
    }
    m_tabs.clear();
    m_tabs.reserve(tabs.size());
    for (BreedingStockTab& tab : tabs) {
        // The label is read here, before the tab is moved into m_tabs below.
        m_tabBar->addTab(tab.label);
        // A placeholder until the tab is first shown.
        auto* view = new QWidget(m_views);
        m_views->addWidget(view);
        m_tabs.push_back(TabView{std::move(tab), view});
    }
    // A long tab's rows must not squeeze the tabs away.
    m_tabBar->setMinimumHeight(m_tabBar->sizeHint().height());
    m_loaded = true;
    m_states->setCurrentIndex(m_tabs.empty() ? kEmpty : kTabs);
    if (!m_tabs.empty()) {
        m_tabBar->setCurrentIndex(0);
        // Called directly because the bar's signals are still blocked, so setting its index does
        // not lead here.
        showTab(0);
    }
}

// Reached from the bar's signal and from showTabs. Content is built once per set of tabs, so
// returning to a tab shows the same widget with the rows already added. An index out of range,
// such as the -1 of an empty bar, is ignored.
void CrossAnimalBreedingStockScreen::showTab(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return;
    TabView& view = m_tabs[static_cast<std::size_t>(index)];
    if (!view.built)
        buildTab(view);
    // False when the bar itself made the call. Otherwise the bar is moved silently, so that it
    // does not call this method again.
    if (m_tabBar->currentIndex() != index) {
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->setCurrentIndex(index);
    }
    // Must come after buildTab, which replaces view.view.
    m_views->setCurrentWidget(view.view);
}

// Swaps the tab's placeholder for its content: a whole page for bees, a scrolling list for the
// other kinds. Expects a reference to an element of m_tabs, as the index is worked out from its
// address.
void CrossAnimalBreedingStockScreen::buildTab(TabView& view) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QWidget* built = nullptr;
    if (view.tab.kind == BreedingStockTab::Kind::bees) {
        // The hive area's own list; without it the tab says so.
        if (Page* bees = HomeTabPages::createPage(ShellPage::hiveBreedingStockTab)) {
            // The page sits inside this one, which has a title of its own.
            bees->setAppBarVisible(false);
            built = bees;
        } else {
            QVBoxLayout* column = nullptr;
            built = centredColumn(m_views, column);
            column->addWidget(plainTextLabel(t.animalsHivesBreedingStockNot(), TypeRole::bodyMedium,
                                             activeColorScheme().onSurfaceVariant, built),
                              0, Qt::AlignCenter);
            column->addStretch(1);
        }
    } else {
        auto* scroll = new QScrollArea(m_views);
        scroll->setObjectName(QStringLiteral("crossStockList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget(scroll);
        // Set only for scrolling lists; fillMore returns early when there is no column.
        view.column = new QVBoxLayout(content);
        view.column->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::xl);
        view.column->setSpacing(0);
        // Takes up the spare height so that a few rows stay at the top. It remains the last item,
        // and fillMore relies on that.
        view.column->addStretch(1);
        scroll->setWidget(content);
        view.scroll = scroll;
        built = scroll;
        // The next rows come as the end of those built so far scrolls into view.
        const std::size_t at = static_cast<std::size_t>(&view - m_tabs.data());
        // Holds the tab's index rather than a reference, because m_tabs is cleared and refilled by
        // a later load; an index beyond the new set is ignored.
        const auto more = [this, at] {
            if (at >= m_tabs.size())
                return;
            TabView& v = m_tabs[at];
            QScrollBar* bar = v.scroll->verticalScrollBar();
            // Starts one viewport height before the end. With a maximum of 2000 and a viewport of
            // 600, rows are added from value 1400 on.
            if (bar->value() >= bar->maximum() - v.scroll->viewport()->height())
                fillMore(v);
        };
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, more);
        // A list shorter than the viewport has a maximum of 0 and cannot scroll, so valueChanged
        // alone would never extend it. The range also changes when a batch makes the content
        // taller, which checks again whether more rows are needed.
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, more);
        // The first batch is added directly, without waiting for a scroll bar signal.
        fillMore(view);
    }
    // Inserting at the placeholder's index pushes it one place along, and removing it then
    // restores the order. For tab 1 of 3, the content takes index 1, the placeholder moves to 2
    // and the last tab to 3, then back to 2. Removing first would lose the index.
    const int index = m_views->indexOf(view.view);
    m_views->insertWidget(index, built);
    m_views->removeWidget(view.view);
    view.view->deleteLater();
    view.view = built;
    view.built = true;
}

// Adds the next batch of rows, or does nothing once all are built. Kinds other than poultry are
// read from the livestock list.
void CrossAnimalBreedingStockScreen::fillMore(TabView& view) {
    const bool birds = view.tab.kind == BreedingStockTab::Kind::poultry;
    const std::size_t total = birds ? view.tab.birds.size() : view.tab.livestock.size();
    if (!view.column || view.shown >= total)
        return;
    QWidget* content = view.column->parentWidget();
    // Stops at the list's end: 60 animals come as rows 0 to 23, 24 to 47 and 48 to 59.
    const std::size_t end = std::min(total, view.shown + kRowBatch);
    ProviderContainer* container = m_ref.containerOrNull();
    for (std::size_t i = view.shown; i < end; ++i) {
        QWidget* row = nullptr;
        if (birds) {
            const Bird& bird = view.tab.birds[i];
            row = animalRow(
                breedingRowTitle(bird),
                [&](QWidget* in) {
                    auto* card = new BirdBreedingCard(container, in);
                    card->setBird(bird);
                    return card;
                },
                content);
        } else {
            const LivestockData& animal = view.tab.livestock[i];
            row = animalRow(
                breedingRowTitle(animal),
                [&](QWidget* in) { return new LivestockBreedingCard(animal, container, in); }, content);
        }
        // Before the closing stretch.
        view.column->insertWidget(view.column->count() - 1, row);
    }
    // The next call starts from here, so no animal is given a second row.
    view.shown = end;
}

} // namespace vd
