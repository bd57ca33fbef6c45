/*
 * Shows plantings that are not yet placed as cards that can be searched and sorted. The
 * constructor builds a stack of four states and then listens to the nursery stream: each list that
 * arrives is kept in m_items and drawn by showItems, each failure goes to showError. The query,
 * the sort order and the mark-planted callback are kept beside the items, and a change to one of
 * them redraws the cards from the stored list without a new read. The screen never edits that list
 * itself, so a planting leaves it only when the stream delivers a new one.
 */
#include "features/planning/nursery_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/planning/public/planning_api.h"
#include "features/home/home_tab_pages.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/search_sort_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {
// The values are page indexes in m_states, so they must match the order in which the constructor
// adds the pages: loading 0, empty 1, list 2, error 3.
enum NurseryPage { nurseryLoading, nurseryEmpty, nurseryList, nurseryError };

QWidget* emptyState(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("nurseryEmpty"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    l->setSpacing(spacing::m);
    // One part of stretch above and two below put the content a third of the way down the free
    // space.
    l->addStretch(1);
    l->addWidget(Icons::label(QStringLiteral("eco"), 80, s.outlineVariant, box), 0, Qt::AlignHCenter);
    auto* title = typeLabel(t.planningNothingNursery(), TypeRole::titleLarge, s.onSurface, box);
    title->setAlignment(Qt::AlignCenter);
    l->addWidget(title);
    auto* text = typeLabel(t.planningPlantsAddNurseryFrom(), TypeRole::bodyMedium, s.outline, box);
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
    l->addStretch(2);
    return box;
}
} // namespace

NurseryScreen::NurseryScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().planningNursery(), parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("nurseryScreen"));
    const auto& s = activeColorScheme();
    // Falls back to the current container. If there is none either, m_planning stays null and the
    // constructor ends on the error page.
    if (!container)
        container = ProviderContainer::current();
    if (container)
        m_planning = container->read(faceProvider<PlanningApi>());
    // The plant screens' sheet places the planting; the stream then drops it from the list.
    if (const auto& open = HomeTabPages::markPlanted(); open && container) {
        // The closure owns a copy of the opener but holds the container weakly, so a click after
        // the container is gone does nothing.
        QPointer<ProviderContainer> from(container);
        m_markPlanted = [open, from](QWidget* parent, const QString& plantingId) {
            if (from)
                open(parent, *from, plantingId);
        };
    }

    // A QStackedWidget shows the first page it gets, so the progress ring stands there until the
    // stream first answers.
    m_states = new QStackedWidget(this);
    auto* loading = new QWidget(m_states);
    auto* ll = new QVBoxLayout(loading);
    ll->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_states->addWidget(loading);
    m_states->addWidget(emptyState(m_states));

    auto* content = new QWidget(m_states);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, 0);
    column->setSpacing(spacing::s);
    auto* bar = new SearchSortBar(t.planningSearchNursery(), QStringLiteral("nurserySearch"),
                                  QStringLiteral("nurserySort"), content);
    bar->addSort(t.planningOldestFirst(), int(NurserySort::oldestFirst));
    bar->addSort(t.planningAToZ(), int(NurserySort::alphabetical));
    bar->addSort(t.planningNewestFirst(), int(NurserySort::newestFirst));
    m_search = bar->searchField();
    m_sortBox = bar->sortBox();
    // The only place m_query changes. Before the first list arrives showItems returns at once, and
    // the stored query is applied to the first draw.
    connect(bar, &SearchSortBar::queryChanged, this, [this](const QString& text) {
        m_query = text;
        showItems();
    });
    connect(bar, &SearchSortBar::sortChanged, this, [this](int sort) {
        m_sort = static_cast<NurserySort>(sort);
        showItems();
    });
    column->addWidget(bar);
    // A second stack inside the list page, with the cards at index 0 and the no-match text at 1.
    // The search bar sits outside it and stays usable when a query matches nothing.
    m_listStates = new QStackedWidget(content);
    auto* scroll = new QScrollArea(m_listStates);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroll);
    m_rowColumn = new QVBoxLayout(rows);
    m_rowColumn->setContentsMargins(0, 0, 0, spacing::l);
    m_rowColumn->setSpacing(spacing::s);
    scroll->setWidget(rows);
    m_listStates->addWidget(scroll);
    auto* nothing =
        typeLabel(t.planningNothingMatchesTryDifferent(), TypeRole::bodyMedium, s.outline, m_listStates);
    nothing->setObjectName(QStringLiteral("nurseryNoMatch"));
    nothing->setAlignment(Qt::AlignCenter);
    m_listStates->addWidget(nothing);
    column->addWidget(m_listStates, 1);
    m_states->addWidget(content);

    m_errorPage = new QWidget(m_states);
    m_states->addWidget(m_errorPage);
    setBody(m_states);

    // Comes after all pages are built, since showError fills m_errorPage and switches m_states.
    if (!m_planning) {
        showError(t.planningSomethingWentWrongPlease());
        return;
    }
    m_stream = m_planning->watchNursery();
    // The callbacks hold the screen weakly, so an answer that arrives after it was destroyed is
    // dropped.
    QPointer<NurseryScreen> self(this);
    m_stream->listen(
        [self](const std::vector<NurseryItem>& items) {
            if (!self)
                return;
            self->m_items = items;
            self->showItems();
        },
        [self](std::exception_ptr error) {
            if (self)
                self->showError(friendlyError(error));
        });
}

NurseryScreen::~NurseryScreen() = default;

// Cards get their button only while a callback is set, so the list is redrawn to add or remove the
// buttons. An empty function removes them.
void NurseryScreen::setMarkPlanted(MarkPlanted markPlanted) {
    m_markPlanted = std::move(markPlanted);
    showItems();
}

// Goes through the search field so that the text on screen and m_query agree; m_query itself
// follows from queryChanged.
void NurseryScreen::setQuery(const QString& query) {
    m_search->setText(query);
}

// Finds the entry by its data, so the order of the addSort calls does not matter. m_sort follows
// from sortChanged.
void NurseryScreen::setSort(NurserySort sort) {
    m_sortBox->setCurrentIndex(m_sortBox->findData(int(sort)));
}

void NurseryScreen::showError(const QString& text) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // A widget that has a layout does not accept another, so the old one goes first. Deleting a
    // layout leaves its widgets alive, which is why the children are deleted separately; otherwise
    // a second failure would leave the first message behind.
    delete m_errorPage->layout();
    qDeleteAll(m_errorPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* l = new QVBoxLayout(m_errorPage);
    l->addStretch(1);
    auto* label = typeLabel(text, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, m_errorPage);
    label->setObjectName(QStringLiteral("nurseryError"));
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label);
    // Without a PlanningApi there is no stream, so there is nothing to retry and the button is
    // left out.
    if (m_stream) {
        auto* retry = outlinedButton(t.planningRetry(), m_errorPage, QStringLiteral("refresh"));
        retry->setObjectName(QStringLiteral("nurseryRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { m_stream->refresh(); });
        l->addWidget(retry, 0, Qt::AlignHCenter);
    }
    l->addStretch(1);
    m_states->setCurrentIndex(nurseryError);
}

void NurseryScreen::showItems() {
    // Unset means that no list has arrived yet and leaves the current page alone; a list that
    // arrived empty shows the empty page.
    if (!m_items)
        return;
    if (m_items->empty()) {
        m_shown = 0;
        m_states->setCurrentIndex(nurseryEmpty);
        return;
    }
    m_states->setCurrentIndex(nurseryList);
    // takeAt passes ownership of the layout item to the caller, so each is deleted here. The
    // closing stretch is an item without a widget.
    while (auto* item = m_rowColumn->takeAt(0)) {
        if (auto* w = item->widget()) {
            // Out of the tree at once (a search finds only what shows), deleted once idle.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // With three plantings and a query that matches none, m_shown is 0 and the list page stays up
    // showing the no-match text. The empty page is kept for a nursery with no plantings.
    const auto visible = NurseryRules::visibleItems(*m_items, m_query, m_sort);
    m_shown = int(visible.size());
    m_listStates->setCurrentIndex(visible.empty() ? 1 : 0);
    QWidget* rows = m_rowColumn->parentWidget();
    for (const auto& item : visible)
        m_rowColumn->addWidget(card(item, rows));
    // Keeps a short list at the top. The loop above removed the previous stretch, so every draw
    // adds it again.
    m_rowColumn->addStretch(1);
}

// Builds one card from scratch. The age is worked out against the clock at this moment, so it
// moves on only when the list is redrawn.
QWidget* NurseryScreen::card(const NurseryItem& item, QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* card = new RoundedBox(s.surfaceContainer, radius::medium, parent);
    card->setObjectName(QStringLiteral("nurseryCard_") + item.plantingId);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(spacing::m, spacing::m, spacing::s, spacing::m);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* label = typeLabel(item.label, TypeRole::bodyLarge, s.onSurface, card, true);
    label->setObjectName(QStringLiteral("nurseryLabel"));
    lines->addWidget(label);
    auto* started = typeLabel(NurseryRules::methodLabel(item.startedMethod) + QLatin1Char(' ') +
                                  DateFormats::yMMMd(item.startedDate) + QStringLiteral(" · ") +
                                  NurseryRules::ageText(item.startedDate, Clock::now()),
                              TypeRole::bodySmall, s.outline, card, true);
    started->setObjectName(QStringLiteral("nurseryStarted"));
    lines->addWidget(started);
    // An empty text means there is nothing to say about the remaining time, and the card gets no
    // third line.
    if (const QString remaining = NurseryRules::remainingText(item); !remaining.isEmpty()) {
        auto* r = typeLabel(remaining, TypeRole::bodySmall, s.outline, card, true);
        r->setObjectName(QStringLiteral("nurseryRemaining"));
        lines->addWidget(r);
    }
    row->addLayout(lines, 1);
    if (m_markPlanted) {
        auto* mark = textButton(t.planningMarkPlanted(), card);
        mark->setObjectName(QStringLiteral("nurseryMarkPlanted"));
        // Copied because item belongs to showItems' local list, which is gone by the time of a
        // click.
        const QString id = item.plantingId;
        connect(mark, &QPushButton::clicked, this, [this, id] {
            // Read at click time, so the callback set last is the one used; tested again because
            // it can be replaced by an empty one after the card was built.
            if (m_markPlanted)
                m_markPlanted(this, id);
        });
        row->addWidget(mark, 0, Qt::AlignVCenter);
    }
    return card;
}

} // namespace vd
