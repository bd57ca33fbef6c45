/*
 * Shows the property's plots as grouped cards and runs the flow that creates a new one. Two
 * provider subscriptions feed it: each stores the value it's given in `m_plots` or `m_previews`
 * and then redraws from that copy, so folding a group can redraw without reading a provider.
 * `showPlots` picks the page and rebuilds the rows, then calls `showPreviews` to fill the cards.
 * Creating a plot goes from the form page through the plants API to the quick-add dialog, and from
 * there to the plot's own page.
 */
#include "features/plants/plots_view.h"

#include "data/helpers/friendly_error.h"
#include "data/services/plants/public/plants_api.h"
#include "features/home/home_tab_pages.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plot_detail_screen.h"
#include "features/plants/plots/plot_card.h"
#include "features/plants/plots/plot_create_screen.h"
#include "features/plants/plots/plot_labels.h"
#include "features/plants/plots/plot_presenter.h"
#include "features/plants/plots/plot_providers.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/centred_text.h"
#include "shared/failure_reason.h"
#include "shared/icon_only_when_narrow.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Used as indexes into `m_states`, so the order must match the `addWidget` calls in the
// constructor: loading, error, empty, list.
enum PlotsPage { kPlotsLoading, kPlotsError, kPlotsEmpty, kPlotsList };

QWidget* emptyState(QWidget* parent, std::function<void()> create) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("plotsEmptyState"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    // With the stretch of 2 at the end, the content sits above the middle: of 300 spare pixels,
    // 100 go above and 200 below.
    column->addStretch(1);
    column->addWidget(Icons::label(QStringLiteral("crop_square"), 80, s.outlineVariant, pane), 0,
                      Qt::AlignHCenter);
    auto* title = typeLabel(t.plantsNoPlotsTitle(), TypeRole::titleLarge, s.onSurface, pane);
    addCentredText(column, title, 520);
    auto* text = typeLabel(t.plantsPlotsEmptyText(), TypeRole::bodyMedium, s.onSurfaceVariant, pane);
    text->setObjectName(QStringLiteral("plotsEmptyText"));
    addCentredText(column, text, 520);
    auto* button = filledButton(t.plantsCreateFirstPlot(), pane, QStringLiteral("add"));
    button->setObjectName(QStringLiteral("createFirstPlotButton"));
    QObject::connect(button, &QPushButton::clicked, pane, [create] { create(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return pane;
}

// A group heading: chevron, the upper-cased label and the count; a click folds the group.
QWidget* groupHeader(const QString& key, int count, bool collapsed, QWidget* parent,
                     std::function<void(const QString&)> toggle) {
    const auto& s = activeColorScheme();
    auto* header = new QPushButton(parent);
    header->setObjectName(QStringLiteral("groupHeader_") + key);
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    header->setProperty("collapsed", collapsed);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(spacing::xs, spacing::xs, spacing::xs, spacing::xs);
    row->setSpacing(spacing::s);
    // A folded group's chevron points in the reading direction, so it is chosen by hand for
    // right-to-left layouts. The unfolded one points down and needs no mirroring.
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    const QString chevron = collapsed
                                ? (rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"))
                                : QStringLiteral("expand_more");
    row->addWidget(Icons::label(chevron, 20, s.onSurfaceVariant, header));
    auto* label =
        typeLabel(plotGroupKeyLabel(key).toUpper(), TypeRole::labelSmall, s.onSurfaceVariant, header, true);
    label->setObjectName(QStringLiteral("groupLabel"));
    spaceLetters(label, 0.8);
    row->addWidget(label);
    auto* number = typeLabel(QString::number(count), TypeRole::labelSmall, s.outline, header, true);
    number->setObjectName(QStringLiteral("groupCount"));
    row->addWidget(number);
    row->addStretch(1);
    header->setMinimumHeight(32);
    // Both captures are copies, because the header lives on after this function returns and its
    // arguments are gone.
    QObject::connect(header, &QPushButton::clicked, header, [toggle, key] { toggle(key); });
    return header;
}

} // namespace

// A null container means the current one, which must then exist. The view keeps a reference, so
// the container has to outlive it.
PlotsView::PlotsView(ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? *container : *ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plotsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    auto* error = typeLabel({}, TypeRole::bodyMedium, activeColorScheme().error, m_states);
    error->setObjectName(QStringLiteral("plotsError"));
    error->setAlignment(Qt::AlignCenter);
    m_states->addWidget(error);
    // The button's callback checks this pointer, so it does nothing once the view is gone.
    QPointer<PlotsView> self(this);
    m_states->addWidget(emptyState(m_states, [self] {
        if (self)
            self->createPlot();
    }));

    auto* scroll = plainScrollArea(m_states);
    m_list = new QWidget;
    auto* listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, spacing::l);
    listColumn->setSpacing(spacing::s);
    auto* headerRow = new QHBoxLayout;
    auto* add = tonalButton(t.plantsNewPlot(), m_list, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("newPlotButton"));
    add->setMinimumHeight(44);
    connect(add, &QPushButton::clicked, this, &PlotsView::createPlot);
    headerRow->addWidget(add, 1);
    // The plan's plots tab, where planned crops are placed; hidden while it is not part of the program.
    if (const auto& openPlan = HomeTabPages::planYearPage()) {
        headerRow->addSpacing(spacing::s);
        auto* planner = textButton(t.plantsPlotPlanner(), m_list, QStringLiteral("auto_awesome"));
        planner->setObjectName(QStringLiteral("plotPlannerButton"));
        planner->setToolTip(t.plantsPlotPlanner());
        new IconOnlyWhenNarrow(planner, m_list, 340);
        // `openPlan` is copied into the handler, which therefore doesn't depend on what
        // `planYearPage()` returns later.
        connect(planner, &QPushButton::clicked, this,
                [this, openPlan] { HomeTabPages::pushFrom(this, openPlan(1, {})); });
        headerRow->addWidget(planner);
    }
    listColumn->addLayout(headerRow);
    // Holds just the group headers and cards. The button row and the closing stretch stay outside
    // it, so `showPlots` can empty this layout without touching them.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(spacing::s);
    listColumn->addLayout(m_rows);
    listColumn->addStretch(1);
    scroll->setWidget(m_list);
    m_states->addWidget(scroll);
    column->addWidget(m_states, 1);

    // Listeners keep the value they are given: reading a provider inside its own listener may
    // rebuild the stream that is notifying.
    m_subscriptions.push_back(m_container.listen(
        allPlotsProvider,
        [this](const AsyncValue<std::vector<Zone>>& plots) {
            m_plots = plots;
            showPlots();
        },
        true));
    // Previews may come before the plots. There are no cards then, so the value just waits in
    // `m_previews` until `showPlots` has made them. Both listeners are registered last because
    // their callbacks use the widgets built above.
    m_subscriptions.push_back(m_container.listen(
        plotCardPreviewsProvider,
        [this](const AsyncValue<PlotCardPreviews>& previews) {
            m_previews = previews;
            showPreviews();
        },
        true));
}

// Members are destroyed in reverse order, and `m_subscriptions` is declared last, so it goes
// before the cached values and child widgets its callbacks use.
PlotsView::~PlotsView() = default;

// `remove` returns false when the key wasn't there, so one call both tests and unfolds: a folded
// key is taken out, an unfolded one is put in.
void PlotsView::toggleGroup(const QString& key) {
    if (!m_collapsed.remove(key))
        m_collapsed.insert(key);
    showPlots();
}

// Redraws from `m_plots` and can be called at any time, also from a header's click. The rows are
// taken out of the layout and added again in order; deleting a layout item leaves its widget
// alive, which is what lets cards survive a rebuild.
void PlotsView::showPlots() {
    const auto& state = m_plots;
    // An error shows its page only when there is no value; plots that are there stay on screen
    // even if the state also carries an error.
    if (!state.hasValue()) {
        if (state.hasError()) {
            m_states->findChild<QLabel*>(QStringLiteral("plotsError"))
                ->setText(friendlyError(state.errorPtr()));
            m_states->setCurrentIndex(kPlotsError);
        } else {
            m_states->setCurrentIndex(kPlotsLoading);
        }
        return;
    }
    const auto& plots = state.value();
    if (plots.empty()) {
        // The map is cleared along with the deferred deletes, so no later call meets a card that
        // is about to go. Old headers stay on the hidden list page until the next rebuild.
        for (auto& [id, card] : m_cards)
            card->deleteLater();
        m_cards.clear();
        m_states->setCurrentIndex(kPlotsEmpty);
        return;
    }
    // Cards are kept and re-ordered; only headers are made afresh.
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;
    for (QWidget* header : m_headers) {
        // The clicked header is still in its signal: out of the tree now, deleted afterwards.
        header->hide();
        header->setParent(nullptr);
        header->deleteLater();
    }
    m_headers.clear();

    // The groups point into the vector held by `m_plots`, so that value must not be replaced
    // before this method ends.
    std::map<QString, std::vector<const Zone*>> groups;
    for (const Zone& plot : plots)
        groups[plotGroupKey(plot)].push_back(&plot);
    // Cards still in use move from `m_cards` to here, leaving the outdated ones behind. With cards
    // for A and B and new plots B and C, B is reused, C is created, and A remains in `m_cards` to
    // be deleted below.
    std::map<QString, PlotCard*> kept;
    const auto placeCard = [&](const Zone& plot, bool visible) {
        PlotCard* card = nullptr;
        if (auto it = m_cards.find(plot.id); it != m_cards.end()) {
            card = it->second;
            m_cards.erase(it);
            card->setPlot(plot);
        } else {
            card = new PlotCard(plot, m_container, m_list);
            // Connected once, on creation; a reused card already has this connection, and a second
            // one would open the page twice.
            connect(card, &PlotCard::opened, this, &PlotsView::openPlot);
        }
        kept[plot.id] = card;
        m_rows->addWidget(card);
        card->setVisible(visible);
    };
    // Takes the order from `plotGroupOrder()`, not the map's sorting by key. A group is shown only
    // if its key is in that list, so a new group key must be added there too.
    std::vector<QString> present;
    for (const QString& key : plotGroupOrder())
        if (groups.count(key))
            present.push_back(key);
    QPointer<PlotsView> self(this);
    for (const QString& key : present) {
        const bool collapsed = m_collapsed.contains(key);
        // A single group gets no heading, as there is nothing to tell it apart from.
        if (present.size() > 1) {
            if (key != present.front())
                m_rows->addSpacing(spacing::s);
            QWidget* header = groupHeader(key, static_cast<int>(groups[key].size()), collapsed, m_list,
                                          [self](const QString& k) {
                                              if (self)
                                                  self->toggleGroup(k);
                                          });
            m_headers.push_back(header);
            m_rows->addWidget(header);
        }
        // A lone group is shown even if its key is folded: without a header there would be no way
        // to unfold it.
        for (const Zone* plot : groups[key])
            placeCard(*plot, present.size() == 1 || !collapsed);
    }
    // What is left had no matching plot this time. This must follow the placing loop, which takes
    // the cards still needed out of the map.
    for (auto& [id, card] : m_cards)
        card->deleteLater();
    m_cards = std::move(kept);
    // New cards have no plantings yet, so they are filled from the last previews received.
    showPreviews();
    m_states->setCurrentIndex(kPlotsList);
}

// Cards are told two different things: an empty optional while no previews are known, and an empty
// list when previews are known but hold nothing for that plot.
void PlotsView::showPreviews() {
    const auto& state = m_previews;
    for (auto& [id, card] : m_cards) {
        if (!state.hasValue()) {
            card->setPlantings(std::nullopt);
            continue;
        }
        const auto it = state.value().find(id);
        card->setPlantings(it == state.value().end() ? std::vector<PlotCardPlanting>{} : it->second);
    }
}

void PlotsView::createPlot() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& place = m_container.read(activePropertyIdProvider);
    // A property that is still loading or failed to load counts as none, so the user gets the note
    // instead of a form that couldn't be stored.
    const auto propertyId = place.hasValue() ? place.value() : std::nullopt;
    if (!propertyId) {
        showSnackBarNow(SnackBarMessenger::root(), t.plantsPlotNeedsLocation());
        return;
    }
    auto* screen = new PlotCreateScreen(*propertyId, &m_container);
    // The id is copied when the form opens: a change of active property while the user types
    // doesn't move the new plot elsewhere.
    connect(screen, &PlotCreateScreen::created, this,
            [this, screen, id = *propertyId](const NewPlotForm& form) { createFrom(form, id, screen); });
    pushPage(this, screen);
}

void PlotsView::createFrom(const NewPlotForm& form, const QString& propertyId, PlotCreateScreen* screen) {
    // The form stays open, its CREATE off, until the plot is stored; a failure leaves it as typed.
    QPointer<PlotCreateScreen> page(screen);
    page->setCreating(true);
    // A name left at its default is sent as none, so the API can tell it from one the user chose.
    const NewPlot plot{.propertyId = propertyId,
                       .kind = form.kind,
                       .medium = form.medium,
                       .name = form.nameIsDefault ? std::nullopt : std::optional<QString>(form.name),
                       .centerLat = form.centerLat,
                       .centerLng = form.centerLng,
                       .widthFt = form.widthFt,
                       .lengthFt = form.lengthFt,
                       .areaSqftOverride = form.areaSqftOverride};
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->createPlot(plot),
        [this, page](const QString& plotId) {
            // The user may have closed the form while the answer was under way. The plot is stored
            // all the same, so only the page's own steps are skipped and the flow goes on to
            // adding plants.
            if (page)
                page->setStored();
            if (page && page->navigator())
                page->navigator()->pop();
            // Opened from this view, not the form, which has just been popped. The plot's page
            // follows from the `closed` callback.
            PlotPresenter::current().openQuickAdd(this, m_container, plotId,
                                                  [this, plotId] { openPlot(plotId); });
        },
        [page](const Failure& failure) {
            // Lets the user try again with the form as typed. The snack bar is shown even if the
            // form is gone, since the plot wasn't saved.
            if (page)
                page->setCreating(false);
            showSnackBarNow(SnackBarMessenger::root(), notSavedText(failure));
        });
}

void PlotsView::openPlot(const QString& plotId) {
    pushPage(this, new PlotDetailScreen(plotId, &m_container));
}

} // namespace vd
