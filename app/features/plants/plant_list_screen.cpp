/*
 * Shows plantings as a filterable list of tiles read window by window, with a plots view behind a
 * segment switch. A filter change goes through showPlantings, which listens to an outline: tile
 * headers divided into windows. showOutline keeps or opens the windows wanted, and showRows joins
 * their plantings into tiles for the model. Scrolling near the end runs showMore, which opens the
 * next window and asks for a longer outline. m_filters, m_wanted, m_plan and m_windows carry the
 * state between these steps; nothing watches m_filters, so whoever changes it must call
 * showPlantings afterwards.
 */
#include "features/plants/plant_list_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/services/plants/public/plants_api.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/candidate_plantings_screen.h"
#include "features/plants/choice_chips.h"
#include "features/plants/filter_sheet.h"
#include "features/plants/import/import_plants_screen.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_list_model.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots_view.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/filter_button.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/segmented_button.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace vd {

// Feeds the candidates banner: followBeside listens to it and showBanner reads its latest state.
const StreamProvider<int> candidateCountProvider(
    QStringLiteral("candidateCountProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlantsApi>())->watchCandidateCount(); },
    Lifetime::autoDispose);

namespace {} // namespace

// With a null container the current one is dereferenced, so one must exist by then. The order of
// the body matters: buildUi creates the list, model and panes that the fetcher, the scroll handler
// and the provider callbacks use, and showPlantings comes last because it starts the first read.
PlantListScreen::PlantListScreen(ProviderContainer* container, QWidget* parent)
    : Page(QString(), parent)
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("plantListScreen"));
    buildUi();
    // Two paths lead to showMore: the view asks through the model, which also serves a list too
    // short to scroll, and the scroll handler below asks a screen earlier than the view would at
    // the bottom of its range.
    m_model->setFetcher([this] { return canShowMore() && nearTheEnd(); }, [this] { showMore(); });
    // The next window is read a screen ahead of the end of what is read, as the list scrolls.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (canShowMore() && nearTheEnd())
            showMore();
    });
    // The delegate reads the region through a callback, so a repaint is enough to pick up a new
    // one; the model's rows stay as they are.
    m_subscriptions.push_back(
        m_container.listen(nameRegionProvider, [this](const auto&) { m_list->viewport()->update(); }));
    showPlantings();
}

// Starts the side reads once, when the first outline has come in or failed. showOutline calls this
// for each later outline too, so without the flag every refresh would add another pair of
// subscriptions. The closing showBanner takes up a count that is already known.
void PlantListScreen::followBeside() {
    if (m_followingBeside)
        return;
    m_followingBeside = true;
    m_subscriptions.push_back(
        m_container.listen(candidateCountProvider, [this](const auto&) { showBanner(); }));
    // Kept at hand for the filter sheet, which offers the years without waiting.
    m_subscriptions.push_back(m_container.listen(plantingStartYearsProvider, [](const auto&) {}));
    showBanner();
}

PlantListScreen::~PlantListScreen() = default;

// Builds the widgets once. Colours, texts and the chevron's direction are taken at this moment,
// while rows, chips and the banner's count are filled in later by the show methods.
void PlantListScreen::buildUi() {
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    auto* page = new QWidget(this);
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    pageColumn->setSpacing(spacing::s);
    auto* segments = new QHBoxLayout;
    auto* modes = new SegmentedButton(
        {{t.plantsSegmentList(), QStringLiteral("list"), QStringLiteral("listSegment")},
         {t.plantsSegmentPlots(), QStringLiteral("crop_square"), QStringLiteral("plotsSegment")}},
        page);
    segments->addWidget(modes);
    segments->addStretch(1);
    m_headerRow = segments;
    pageColumn->addLayout(segments);
    m_modes = new QStackedWidget(page);
    pageColumn->addWidget(m_modes, 1);
    // The ids follow the order of the segments: 0 is the list, 1 the plots. They double as indexes
    // in m_modes, which holds because the list's body is added at the end of buildUi, before a
    // click can add the plots view. That view is built on first use and kept, so switching back
    // and forth does not recreate it.
    connect(modes, &SegmentedButton::chosen, this, [this](int id) {
        if (id == 1 && !m_plots) {
            m_plots = new PlotsView(&m_container, m_modes);
            m_modes->addWidget(m_plots);
        }
        m_modes->setCurrentIndex(id);
    });

    auto* body = new QWidget(m_modes);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(spacing::s);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("plantSearch"));
    m_search->setPlaceholderText(t.plantsSearchHint());
    m_search->addAction(Icons::icon(QStringLiteral("search"), 20, s.outline), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    setStyleRole(m_search, StyleRole::search);
    // The text becomes part of m_filters, so typing takes the same route as a chip or a choice in
    // the sheet, and the rows on screen stay until the new outline is in.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filters.setSearch(text);
        showPlantings();
    });
    searchRow->addWidget(m_search, 1);
    m_filterButton = new FilterButton(t.plantsFilters(), QStringLiteral("filtersButton"),
                                      QStringLiteral("filterCountBadge"), body);
    connect(m_filterButton->button(), &QToolButton::clicked, this, &PlantListScreen::openFilterSheet);
    searchRow->addWidget(m_filterButton);
    column->addLayout(searchRow);

    m_chipsHost = new QWidget(body);
    m_chipsHost->setObjectName(QStringLiteral("activeFilterChips"));
    m_chips = new FlowLayout(m_chipsHost, 6, 4);
    m_chipsHost->hide();
    column->addWidget(m_chipsHost);

    // The candidates banner: only while there are observations to import.
    m_banner = new QFrame(body);
    m_banner->setObjectName(QStringLiteral("candidatesBanner"));
    m_banner->setCursor(Qt::PointingHandCursor);
    setSurfaceRole(m_banner, SurfaceRole::primaryContainer, radius::medium);
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    bannerRow->setSpacing(spacing::m);
    bannerRow->addWidget(Icons::label(QStringLiteral("eco"), 24, s.onPrimaryContainer, m_banner));
    auto* bannerTexts = new QVBoxLayout;
    bannerTexts->setSpacing(0);
    m_bannerTitle = styledLabel({}, TypeRole::bodyMedium, m_banner, s.onPrimaryContainer);
    m_bannerTitle->setObjectName(QStringLiteral("bannerTitle"));
    QFont bold = m_bannerTitle->font();
    bold.setBold(true);
    m_bannerTitle->setFont(bold);
    m_bannerTitle->setWordWrap(true);
    bannerTexts->addWidget(m_bannerTitle);
    auto* bannerSub =
        styledLabel(t.plantsCandidatesBannerSub(), TypeRole::bodySmall, m_banner, s.onPrimaryContainer);
    bannerSub->setWordWrap(true);
    bannerTexts->addWidget(bannerSub);
    bannerRow->addLayout(bannerTexts, 1);
    bannerRow->addWidget(Icons::label(layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                           : QStringLiteral("chevron_right"),
                                      20, s.onPrimaryContainer, m_banner));
    // A QFrame has no clicked signal, so the screen filters the banner's events and opens the
    // candidates page from eventFilter.
    m_banner->installEventFilter(this);
    m_banner->hide();
    column->addWidget(m_banner);

    // The order of the panes is relied on: showRows picks 0 for loading and 1 for the message by
    // index, while the empty state and the list are picked by pointer. A pane inserted before the
    // message would shift those indexes.
    m_states = new QStackedWidget(body);
    m_states->addWidget(loadingPane(m_states));
    m_message = stateMessage(m_states, s.outline, QStringLiteral("listMessage"));
    m_states->addWidget(m_message);
    m_empty = emptyStatePane(QStringLiteral("plantsEmptyState"), QStringLiteral("eco"), 80,
                             t.plantsEmptyTitle(), t.plantsEmptyBody(), m_states);
    m_states->addWidget(m_empty);
    m_list = new QListView(m_states);
    m_list->setObjectName(QStringLiteral("plantList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // A tile with one line per planting can be taller than the viewport; scrolling by whole items
    // would jump past part of it.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(false);
    // Tiles take the list's width: laid out again as it narrows, never scrolled sideways.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setClearList(m_list);
    // setModel does not take ownership, hence the screen as parent. The same goes for the delegate
    // below, which the list parents.
    m_model = new PlantListModel(this);
    m_list->setModel(m_model);
    // The region is fetched on each call instead of being captured as a value, which is what lets
    // the repaint in the constructor show new names.
    auto* tiles = new PlantTileDelegate([this] { return m_container.read(nameRegionProvider); },
                                        [this](const QString& id) { openPlanting(id); }, m_list);
    m_list->setItemDelegate(tiles);
    // A tile that gained or lost plantings (the rest of one read in part, too) changes height.
    connect(m_model, &QAbstractItemModel::dataChanged, tiles,
            [tiles](const QModelIndex& first) { Q_EMIT tiles->sizeHintChanged(first); });
    m_states->addWidget(m_list);
    column->addWidget(m_states, 1);

    m_addButton = filledButton(t.plantsAddPlant(), body, QStringLiteral("add"));
    m_addButton->setObjectName(QStringLiteral("addPlantButton"));
    m_addButton->setMinimumHeight(48);
    connect(m_addButton, &QPushButton::clicked, this, &PlantListScreen::openAddPlant);
    // The whole-list import sits beside the one-plant add until the settings hub offers it.
    auto* importButton = outlinedButton(t.plantsListImportButton(), body, QStringLiteral("playlist_add"));
    importButton->setObjectName(QStringLiteral("importPlantsButton"));
    importButton->setMinimumHeight(48);
    connect(importButton, &QPushButton::clicked, this,
            [this] { pushPage(this, new ImportPlantsScreen(&m_container)); });
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, spacing::s, 0, spacing::l);
    addRow->setSpacing(spacing::s);
    // At the leading edge: a narrow window's floating "Add plant" takes the trailing corner.
    addRow->addWidget(importButton);
    // The button exists only if the page is registered when the screen is built. createPage can
    // still return null at the click, in which case nothing is pushed.
    if (HomeTabPages::hasPage(ShellPage::planningAndPrep)) {
        auto* planning = outlinedButton(t.plantsPlanningPrep(), body, QStringLiteral("event_note"));
        planning->setObjectName(QStringLiteral("planningAndPrepButton"));
        planning->setMinimumHeight(48);
        connect(planning, &QPushButton::clicked, this, [this] {
            if (Page* page = HomeTabPages::createPage(ShellPage::planningAndPrep))
                pushPage(this, page);
        });
        addRow->addWidget(planning);
    }
    addRow->addStretch(1);
    addRow->addWidget(m_addButton);
    column->addLayout(addRow);
    m_modes->addWidget(body);
    setBody(page);
}

// Releases on the banner's icons and texts arrive here as well, since labels with plain content
// ignore mouse events and Qt passes those on to the parent. Returning true ends the event at the
// banner; everything else goes to the base class.
bool PlantListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_banner && event->type() == QEvent::MouseButtonRelease) {
        pushPage(this, new CandidatePlantingsScreen(&m_container));
        return true;
    }
    return Page::eventFilter(watched, event);
}

// Affects the add button alone: import and planning stay at the leading edge, held there by the
// stretch in between.
void PlantListScreen::setShowsAddButton(bool shown) {
    m_addButton->setVisible(shown);
}

// Replaces every filter but the search text, which belongs to the search field; taking the
// incoming one would leave the field showing something other than what is applied. With "rose"
// typed, filters asking for annuals give annuals matching "rose", whatever search they carried.
void PlantListScreen::setFilters(const PlantListFilters& filters) {
    const QString search = m_filters.search;
    m_filters = filters;
    m_filters.search = search;
    showPlantings();
}

// The row already ends in a stretch, so actions line up at the trailing edge in the order they are
// added.
void PlantListScreen::addHeaderAction(QWidget* action) {
    m_headerRow->addWidget(action);
}

void PlantListScreen::openAddPlant() {
    pushPage(this, new AddPlantScreen({}, &m_container));
}

void PlantListScreen::openPlanting(const QString& plantingId) {
    pushPage(this, new PlantDetailScreen(plantingId, &m_container));
}

// Entry point after any change to m_filters. The chips are redrawn each time, but reading starts
// over only if the filters differ from those already followed, so choosing the same value again
// costs no read and keeps the scroll depth.
void PlantListScreen::showPlantings() {
    showFilterChips();
    if (m_followedFilters == m_filters)
        return;
    // The rows shown stay until the new filters' first window is read.
    m_wanted = 1;
    // Dropping the old outline makes canShowMore answer false and showRows leave a visible list
    // alone. Otherwise a late update from a window of the previous filters could rebuild rows, or
    // scrolling could extend a plan that no longer applies.
    m_outline = AsyncValue<PlantListOutline>::loading();
    followOutline();
}

// Listens to an outline one window longer than wanted, so the next window's tiles are already
// planned when the user scrolls to them. At the start m_wanted is 1 and the outline covers 2
// windows; after one showMore it is 2 and the outline covers 3. An outline for the same filters
// that is long enough already is left in place.
void PlantListScreen::followOutline() {
    const int windows = int(m_wanted) + 1;
    const bool sameFilters = m_followedFilters == m_filters;
    if (sameFilters && m_followedWindows >= windows)
        return;
    // True only when lengthening an outline that has a value. It is set before listening because
    // showOutline consults it to decide whether a loading state may replace what is known.
    m_outlineGrowing = sameFilters && m_outline.hasValue();
    m_followedFilters = m_filters;
    m_followedWindows = windows;
    m_outlineSubscription = m_container.listen(
        plantListOutlineProvider(PlantListOutlineKey{m_filters, windows}),
        [this](const AsyncValue<PlantListOutline>& outline) { showOutline(outline); }, true);
}

// Takes each state of the followed outline. A value rebuilds the plan and the windows; an error or
// a plain loading state leaves m_plan and m_windows untouched and lets showRows choose the pane.
void PlantListScreen::showOutline(const AsyncValue<PlantListOutline>& outline) {
    // Read further, the tiles known stay until the longer outline is in.
    if (m_outlineGrowing && !outline.hasValue() && !outline.hasError())
        return;
    m_outlineGrowing = false;
    m_outline = outline;
    if (!outline.hasValue() || outline.hasError()) {
        // The banner and the years do not depend on the outline, so they are followed even when it
        // fails.
        if (outline.hasError())
            followBeside();
        showRows();
        return;
    }
    m_plan = outline.value().windows();
    // As many windows as were asked for, each kept when its tiles are as they were, so a write
    // re-reads the window it touched only.
    const std::size_t wanted = std::min(m_plan.size(), m_wanted);
    // The old windows stay alive in this local until the method returns, so those that still match
    // can be taken over. The clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<Window> before = std::move(m_windows);
    m_windows.clear();
    for (std::size_t i = 0; i < wanted; ++i) {
        // A window is reused only if it has a live subscription and the same filters and tile
        // headers. If three windows are open and a write changes a header in the second, the first
        // and third are moved over and only the second is opened anew, provided the division into
        // windows stays the same.
        const auto same = std::find_if(before.begin(), before.end(), [&](const Window& w) {
            return w.subscription && w.key.filters == m_filters && w.key.groups == m_plan[i];
        });
        m_windows.push_back(same != before.end() ? std::move(*same) : openWindow(m_plan[i]));
    }
    // Behind the list's first window: the list shows first.
    followBeside();
    showRows();
}

// Only builds the window; the caller places it in m_windows, whose order is the order of the
// tiles. The callback ignores the value it is given, because showRows composes the list from all
// windows together.
PlantListScreen::Window PlantListScreen::openWindow(std::vector<PlantListGroupHeader> groups) {
    Window window;
    window.key = PlantListWindowKey{m_filters, std::move(groups)};
    window.subscription =
        m_container.listen(plantListWindowProvider(window.key), [this](const auto&) { showRows(); });
    return window;
}

// The state is looked up by key and not stored in the Window, so callers see what the container
// holds now. The result refers to the container's own value and is used at once.
const AsyncValue<std::vector<PlantingListItem>>& PlantListScreen::windowState(const Window& window) const {
    return m_container.read(plantListWindowProvider(window.key));
}

// Picks the pane and rebuilds the complete tile list from the outline and the windows, so it can
// run after any change, in any order of arrival. The checks go from the outline to the windows:
// error, still loading, no plantings at all, none matching, then the rows.
void PlantListScreen::showRows() {
    // An error that is being retried is not shown: the code goes on with the value if there is
    // one, and otherwise keeps the list or the loading pane.
    if (m_outline.hasError() && !m_outline.isLoading()) {
        m_message->setText(friendlyError(m_outline.errorPtr()));
        m_states->setCurrentIndex(1);
        return;
    }
    // A visible list keeps its rows while new filters load, which avoids a flash of the loading
    // pane. From the message or the empty state it does switch to loading.
    if (!m_outline.hasValue()) {
        if (m_states->currentWidget() != m_list)
            m_states->setCurrentIndex(0);
        return;
    }
    const PlantListOutline& outline = m_outline.value();
    // Having no plantings at all is told apart from having none that pass the filters: the first
    // shows the empty state, the second a message. Both clear the model, so rows of earlier
    // filters do not linger behind the pane.
    if (!outline.anyPlanting) {
        m_model->setGroups({});
        m_states->setCurrentWidget(m_empty);
        return;
    }
    if (outline.groups.empty()) {
        m_model->setGroups({});
        m_message->setText(plantTexts().plantsNoMatch());
        m_states->setCurrentIndex(1);
        return;
    }
    std::vector<PlantingGroup> groups;
    bool firstRead = false;
    // The tile the windows read end inside, with its count: it shows the plantings read so far.
    std::optional<PlantListGroupHeader> open;
    for (const auto& w : m_windows) {
        const auto& state = windowState(w);
        if (state.hasError() && !state.isLoading()) {
            m_message->setText(friendlyError(state.errorPtr()));
            m_states->setCurrentIndex(1);
            return;
        }
        // Stops at the first window without a value, even if a later one is in. Skipping it would
        // leave a gap in the list, and its tiles would then push in above rows already shown.
        if (!state.hasValue())
            break;
        firstRead = true;
        // A window's plantings come tile by tile: grouped, they are its tiles in order; a tile the
        // window before ended inside goes on.
        for (auto& g : groupPlantingsForList(state.value())) {
            if (open && !groups.empty() && groupKeyOf(groups.back().front()) == open->key() &&
                groupKeyOf(g.front()) == open->key())
                std::move(g.begin(), g.end(), std::back_inserter(groups.back()));
            else
                groups.push_back(std::move(g));
            // Only a window's first tile can continue the one before, so the mark goes after one
            // pass. Say a tile of 50 is cut after 30: the first window adds a tile of 30, and the
            // second window's first group, with the same key, appends its 20 to it instead of
            // starting another tile.
            open.reset();
        }
        // Repeated for a window whose value is empty: the loop above does not run then, and the
        // previous window's mark would carry over.
        open.reset();
        if (!w.key.groups.empty() && w.key.groups.back().cut())
            open = w.key.groups.back();
    }
    // No window has a value yet, so the same rule applies as for an outline still loading.
    if (!firstRead) {
        if (m_states->currentWidget() != m_list)
            m_states->setCurrentIndex(0);
        return;
    }
    if (groups.empty()) {
        // The tiles went between the two reads; the outline follows with the news.
        m_model->setGroups({});
        m_message->setText(plantTexts().plantsNoMatch());
        m_states->setCurrentIndex(1);
        return;
    }
    std::vector<int> counts;
    counts.reserve(groups.size());
    for (const auto& g : groups)
        counts.push_back(int(g.size()));
    // Still open here means the rest of the last tile is not read. With 30 of 50 plantings in, the
    // tile holds 30 but counts 50. The maximum covers headers and plantings read at different
    // moments, so a tile never counts fewer than it holds.
    if (open && groupKeyOf(groups.back().front()) == open->key())
        counts.back() = std::max(counts.back(), open->count);
    // The rows go in before the list is raised, so it does not appear with outdated ones. counts
    // is filled from groups beforehand because both are moved away here.
    m_model->setGroups(std::move(groups), std::move(counts));
    m_states->setCurrentWidget(m_list);
}

// Stricter than canShowMore answering false, which also happens while a read is pending: here the
// outline must be complete, every planned window open, and each of them settled. A refresh in
// progress makes it false again.
bool PlantListScreen::isReadToTheEnd() const {
    return m_outline.hasValue() && !m_outline.isLoading() && !m_outline.value().more &&
           m_windows.size() == m_plan.size() &&
           std::all_of(m_windows.begin(), m_windows.end(), [this](const Window& w) {
               const auto& state = windowState(w);
               return state.hasValue() && !state.isLoading();
           });
}

// Allows one step at a time. Fewer windows than wanted means an earlier request is still waiting
// for its outline, or the plan has run out. Since m_wanted starts at 1, this also rules out an
// empty m_windows, for which all_of would be true.
bool PlantListScreen::canShowMore() const {
    if (!m_outline.hasValue() || m_windows.size() < m_wanted)
        return false;
    // With all planned windows open there can still be more: the outline then has to grow first,
    // and showMore asks for that.
    if (m_windows.size() >= m_plan.size() && !m_outline.value().more)
        return false;
    return std::all_of(m_windows.begin(), m_windows.end(),
                       [this](const Window& w) { return windowState(w).hasValue(); });
}

// visualRect is relative to the viewport, so the limit of two heights means one screen below the
// visible one. In a viewport 600 high, a last tile ending at 1200 or less counts as near, at 1201
// not yet. An empty list counts as near, leaving the decision to canShowMore.
bool PlantListScreen::nearTheEnd() const {
    const int rows = m_model->rowCount();
    if (rows == 0)
        return true;
    // A tile longer than the screen, read in part, ends far below it: the rest waits until the
    // list is scrolled within a screen of where it ends. Not laid out yet, it is near.
    const QRect last = m_list->visualRect(m_model->index(rows - 1));
    const int height = m_list->viewport()->height();
    return !last.isValid() || height <= 0 || last.bottom() <= 2 * height;
}

// Checks again because a request may come when a read is already pending. Nearness is left to the
// callers.
void PlantListScreen::showMore() {
    if (!canShowMore())
        return;
    // Raised first, as followOutline derives the outline's length from it. From 1 to 2: the second
    // window, already in the plan, is opened at once, while an outline of 3 windows is requested
    // for the step after. If the plan has no spare window, showOutline opens it when the longer
    // outline arrives.
    ++m_wanted;
    if (m_windows.size() < m_plan.size())
        m_windows.push_back(openWindow(m_plan[m_windows.size()]));
    followOutline();
    showRows();
}

// Rebuilds the chips from m_filters instead of tracking changes, so chips and filters cannot drift
// apart. The search text gets no chip, having its own field.
void PlantListScreen::showFilterChips() {
    const int count = m_filters.activeCount();
    m_filterButton->setCount(count);
    m_chips->clear();
    m_chipsHost->setVisible(count > 0);
    if (count == 0)
        return;
    // Wraps a change to one filter into a chip's action. The change is captured by value because
    // the chip runs it long after this method has returned.
    auto reset = [this](std::function<void(PlantListFilters&)> change) {
        return [this, change] {
            change(m_filters);
            showPlantings();
        };
    };
    if (m_filters.lifecycle != LifecycleFilter::all)
        m_chips->addWidget(activeChip(lifecycleLabel(m_filters.lifecycle), m_chipsHost,
                                      reset([](auto& f) { f.lifecycle = LifecycleFilter::all; }),
                                      QStringLiteral("removeLifecycle")));
    if (m_filters.use)
        m_chips->addWidget(activeChip(plantUseFilterLabel(*m_filters.use), m_chipsHost,
                                      reset([](auto& f) { f.use.reset(); }), QStringLiteral("removeUse")));
    if (m_filters.habit)
        m_chips->addWidget(activeChip(growthHabitFilterLabel(*m_filters.habit), m_chipsHost,
                                      reset([](auto& f) { f.habit.reset(); }),
                                      QStringLiteral("removeHabit")));
    if (m_filters.nativeOnly)
        m_chips->addWidget(activeChip(plantTexts().plantsFilterNative(), m_chipsHost,
                                      reset([](auto& f) { f.nativeOnly = false; }),
                                      QStringLiteral("removeNative")));
    if (m_filters.performance != PerformanceFilter::any)
        m_chips->addWidget(activeChip(performanceFilterLabel(m_filters.performance), m_chipsHost,
                                      reset([](auto& f) { f.performance = PerformanceFilter::any; }),
                                      QStringLiteral("removePerformance")));
    if (m_filters.startedYear)
        m_chips->addWidget(activeChip(plantTexts().plantsYearChip(QString::number(*m_filters.startedYear)),
                                      m_chipsHost, reset([](auto& f) { f.startedYear.reset(); }),
                                      QStringLiteral("removeYear")));
}

// A count that is loading without a value, or that failed, is treated as 0 and hides the banner,
// so a failed side read does not disturb the list.
void PlantListScreen::showBanner() {
    const auto& state = m_container.read(candidateCountProvider);
    const int count = state.hasValue() && !state.hasError() ? state.value() : 0;
    m_banner->setVisible(count > 0);
    m_bannerTitle->setText(plantTexts().plantsCandidatesBanner(count));
}

// Each choice is applied to m_filters at once and the list behind follows while the sheet is open;
// nothing is collected for the end, and the result of exec is not used.
void PlantListScreen::openFilterSheet() {
    const auto& t = plantTexts();
    // The years of the active and planned plantings, newest first, fixed while the sheet is open.
    std::vector<int> years;
    // Reads what is known now, without waiting. If the years are not in or failed, the year
    // section is left out; a year filter already set can still be removed by its chip.
    if (const auto& known = m_container.read(plantingStartYearsProvider);
        known.hasValue() && !known.hasError())
        years = known.value();

    FilterSheet sheet(t.plantsFilters(), QStringLiteral("filterSheet"));
    // The choices keep these callbacks, so the change is captured by value, and so are the loop
    // variables in the lambdas passed in; a reference to either would dangle.
    auto apply = [this](std::function<void(PlantListFilters&)> change) {
        return [this, change] {
            change(m_filters);
            showPlantings();
        };
    };
    auto* lifecycle = sheet.section(t.plantsFilterLifecycle());
    // Listed by hand, which fixes the order shown. The number in the object name is the enum's
    // value, so reordering the enum renames the widgets.
    for (LifecycleFilter f : {LifecycleFilter::all, LifecycleFilter::perennial, LifecycleFilter::annual,
                              LifecycleFilter::planned, LifecycleFilter::archived})
        lifecycle->add(lifecycleLabel(f), m_filters.lifecycle == f,
                       QStringLiteral("lifecycle_%1").arg(int(f)), apply([f](auto& x) { x.lifecycle = f; }));
    auto* use = sheet.section(t.plantsFilterUse());
    use->add(t.plantsFilterAny(), !m_filters.use, QStringLiteral("use_any"),
             apply([](auto& x) { x.use.reset(); }));
    // An unset optional equals no value, so without a use filter only the "any" choice is marked.
    // Habit and year work the same way.
    for (PlantUse u : enumValues<PlantUse>())
        use->add(plantUseFilterLabel(u), m_filters.use == u, QStringLiteral("use_") + enumName(u),
                 apply([u](auto& x) { x.use = u; }));
    auto* habit = sheet.section(t.plantsFilterHabit());
    habit->add(t.plantsFilterAny(), !m_filters.habit, QStringLiteral("habit_any"),
               apply([](auto& x) { x.habit.reset(); }));
    // The unknown habit is not offered as a choice.
    for (GrowthHabit h : enumValues<GrowthHabit>())
        if (h != GrowthHabit::unknown)
            habit->add(growthHabitFilterLabel(h), m_filters.habit == h,
                       QStringLiteral("habit_") + enumName(h), apply([h](auto& x) { x.habit = h; }));
    sheet.toggleSection(t.plantsFilterNative(), t.plantsFilterNativeOnly(), QStringLiteral("nativeOnly"),
                        m_filters.nativeOnly, this, [this](bool on) {
                            m_filters.nativeOnly = on;
                            showPlantings();
                        });
    auto* perf = sheet.section(t.plantsFilterPerformance());
    for (PerformanceFilter f :
         {PerformanceFilter::any, PerformanceFilter::thrived, PerformanceFilter::good, PerformanceFilter::ok,
          PerformanceFilter::poor, PerformanceFilter::struggled, PerformanceFilter::notRated})
        perf->add(performanceFilterLabel(f), m_filters.performance == f,
                  QStringLiteral("perf_%1").arg(int(f)), apply([f](auto& x) { x.performance = f; }));
    if (!years.empty()) {
        auto* year = sheet.section(t.plantsFilterYear());
        year->add(t.plantsFilterAnyYear(), !m_filters.startedYear, QStringLiteral("year_any"),
                  apply([](auto& x) { x.startedYear.reset(); }));
        for (int y : years)
            year->add(QString::number(y), m_filters.startedYear == y, QStringLiteral("year_%1").arg(y),
                      apply([y](auto& x) { x.startedYear = y; }));
    }
    // The sheet lives on the stack, so exec has to hold this method until the sheet is closed; its
    // sections and callbacks go with it on return.
    sheet.exec(t.plantsDone(), QStringLiteral("filtersDone"), QStringLiteral("filterBottomSheet"), window());
}

} // namespace vd
