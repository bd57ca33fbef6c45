/*
 * Turns a stream of reservation boards into a tab: each board replaces the whole content with
 * either a message or a scrolling column of plot cards. Both ways end in setContent(), which swaps
 * the single content widget and clears m_scroll, so showBoard() sets that pointer again
 * afterwards. Buttons on the cards start writes or open sheets without redrawing anything
 * themselves; the change comes back as another board. Across rebuilds the tab first brings the
 * first focused plot into view once, and after that restores the previous scroll offset.
 */
#include "features/planning/suggest_a_plot_tab.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plots/public/plots_api.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/add_crop_sheet.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// A crop "Tomato" with variety "Roma" gives "Tomato — Roma"; with an empty or "Unspecified"
// variety it gives just "Tomato". The comparison is with the stored word, not with a translated
// one.
QString occupantLabel(const PlotOccupantRow& o) {
    return o.varietyName == QLatin1String("Unspecified") || o.varietyName.isEmpty()
               ? o.cropName
               : o.cropName + QStringLiteral(" — ") + o.varietyName;
}
} // namespace

SuggestAPlotTab::SuggestAPlotTab(QSet<QString> focusZoneIds, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_focus(std::move(focusZoneIds)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("suggestAPlotTab"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Sits above the content in the layout and is not part of it, so an error from unassign()
    // survives a rebuild of the cards.
    m_error = new ErrorBox(this);
    m_layout->addWidget(m_error);
    // The default opener reads m_planning and m_plots when it is called, not here, so it can be
    // set before they are filled in below. setAddCropOpener() replaces it.
    m_openAddCrop = [this](QWidget* parent, const QString& zoneId, const QString& zoneName) {
        return AddCropSheet::open(parent, zoneId, zoneName, m_planning, m_plots);
    };
    if (m_container) {
        m_planning = m_container->read(faceProvider<PlanningApi>());
        m_plots = m_container->read(faceProvider<PlotsApi>());
    }
    // Without the planning service there is no stream to read again, so this message comes without
    // Retry.
    if (!m_planning) {
        showMessage(t.planningSomethingWentWrongPlease(), QStringLiteral("suggestError"), false);
        return;
    }
    m_stream = m_planning->watchReservationBoard();
    // The callbacks hold a guarded pointer, so a board or error delivered after the tab is gone is
    // dropped.
    QPointer<SuggestAPlotTab> self(this);
    m_stream->listen(
        [self](const PlotReservationBoard& board) {
            if (self)
                self->showBoard(board);
        },
        [self](std::exception_ptr error) {
            // Replaces the cards with the message, while m_board keeps the last board that was
            // read.
            if (self)
                self->showMessage(friendlyError(error), QStringLiteral("suggestError"), true);
        });
}

SuggestAPlotTab::~SuggestAPlotTab() = default;

// Does nothing when the constructor stopped before making the stream. The answer arrives through
// the listeners set up there.
void SuggestAPlotTab::refresh() {
    if (m_stream)
        m_stream->refresh();
}

// The new widget becomes the tab's child through the layout, and m_content is the only content
// held at a time.
void SuggestAPlotTab::setContent(QWidget* content) {
    if (m_content) {
        // Out of the tree at once (a search finds only what shows), deleted once idle.
        m_content->hide();
        // Losing its parent also takes the old widget out of the layout. Deferring the deletion
        // keeps a button alive when the swap happens inside its own click.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // The scroll area belonged to the old content, so the raw pointer is dropped with it. A caller
    // that brings a new scroll area sets m_scroll after this call.
    m_scroll = nullptr;
    m_content = content;
    m_layout->addWidget(content, 1);
}

// The object name goes on the label and tells the message cases apart. Retry is offered only for a
// failed read; a board that was read but has nothing to list gets a plain message.
void SuggestAPlotTab::showMessage(const QString& text, const QString& objectName, bool retry) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* box = new QWidget(this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    l->addStretch(1);
    auto* label = typeLabel(text, TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, box);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(objectName);
    l->addWidget(label);
    if (retry) {
        auto* button = outlinedButton(t.planningRetry(), box, QStringLiteral("refresh"));
        button->setObjectName(QStringLiteral("suggestRetry"));
        connect(button, &QPushButton::clicked, this, [this] { refresh(); });
        l->addWidget(button, 0, Qt::AlignHCenter);
    }
    l->addStretch(1);
    setContent(box);
}

void SuggestAPlotTab::showBoard(const PlotReservationBoard& board) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Counts each board delivered, including those that end in a message.
    ++m_builds;
    m_board = board;
    if (board.plots.empty()) {
        showMessage(t.planningNoPlotsYet(), QStringLiteral("suggestNoPlots"), false);
        return;
    }
    // Plots exist but none may be visible, which gets its own message, distinct from having no
    // plots.
    const auto visible = board.visiblePlots();
    if (visible.empty()) {
        showMessage(t.planningEveryPlotCurrentlyFull(), QStringLiteral("suggestAllPerennial"), false);
        return;
    }
    // Must be read before setContent() clears m_scroll. Coming from a message there is no scroll
    // area, and the new list starts at the top.
    const int keep = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    auto* host = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(host, column, QMargins(spacing::l, spacing::m, spacing::l, spacing::l),
                                       spacing::s, 720);
    scroll->setObjectName(QStringLiteral("suggestScroll"));
    hostLayout->addWidget(scroll);
    QWidget* content = column->parentWidget();
    auto* hint =
        typeLabel(t.planningPlanWhatGrowNext(), TypeRole::bodySmall, activeColorScheme().outline, content);
    column->addWidget(hint);
    QWidget* focusCard = nullptr;
    int focusIndex = -1;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        auto* card = plotCard(visible[i], board.occupantsOf(visible[i].id), content);
        column->addWidget(card);
        // Only the first focused plot in display order is the scroll target, though plotCard()
        // outlines all of them. With plots A, B, C, D and focus on B and D, focusIndex is 1 and
        // both cards are highlighted.
        if (focusIndex < 0 && m_focus.contains(visible[i].id)) {
            focusIndex = int(i);
            focusCard = card;
        }
    }
    column->addStretch(1);
    setContent(host);
    // Has to follow setContent(), which resets the pointer to null.
    m_scroll = scroll;
    if (!m_scrolledToFocus && !m_focus.isEmpty()) {
        // Minus one means no focused plot is visible and zero that it already leads the list.
        // Either way there is nothing to scroll to, and the flag keeps later boards from jumping.
        if (focusIndex <= 0) {
            m_scrolledToFocus = true;
        } else {
            // Jump once the list knows its height; a rebuild before then carries the jump over.
            QPointer<QScrollArea> area(scroll);
            QPointer<QWidget> target(focusCard);
            // Can run several times, from the timer and from each range change, until one run
            // reaches the target. Comparing the area with m_scroll stops a jump left over from a
            // replaced list.
            auto jump = [this, area, target] {
                if (m_scrolledToFocus || !area || !target || area != m_scroll || !area->widget())
                    return;
                // Forces any pending layout of the cards, so the position measured next is
                // current.
                if (auto* column = target->parentWidget() ? target->parentWidget()->layout() : nullptr)
                    column->activate();
                auto* bar = area->verticalScrollBar();
                // The card's offset within the scrolled widget is the bar value that puts the card
                // at the top of the view.
                const int top = target->mapTo(area->widget(), QPoint()).y();
                if (top <= 0)
                    return; // not laid out yet
                // With top 900 and a maximum of 400 the bar goes to 400 and the flag stays off, so
                // a later range change tries again. Once the maximum is 1200 the bar goes to 900
                // and the jump is done.
                bar->setValue(std::min(top, bar->maximum()));
                if (bar->maximum() >= top)
                    m_scrolledToFocus = true;
            };
            // The bar belongs to this scroll area, so the connection ends when the area is
            // deleted.
            connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, jump);
            QTimer::singleShot(0, this, jump);
        }
    } else if (keep > 0) {
        // The new bar has no range until the list is laid out, so the old offset is set on the
        // next turn. The bar limits it to its maximum when the new list is shorter.
        QPointer<QScrollArea> area(scroll);
        QTimer::singleShot(0, this, [area, keep] {
            if (area)
                area->verticalScrollBar()->setValue(keep);
        });
    }
}

// Builds one card from the plot and its occupants. It keeps no link to the board: what the buttons
// need is copied into their handlers.
QWidget* SuggestAPlotTab::plotCard(const Zone& plot, const std::vector<PlotOccupantRow>& occupants,
                                   QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* card = new RoundedBox(s.surfaceContainer, radius::medium, parent);
    card->setObjectName(QStringLiteral("plotCard_") + plot.id);
    const bool highlighted = m_focus.contains(plot.id);
    card->setProperty("highlighted", highlighted);
    if (highlighted)
        card->setOutline(s.primary, 1.5);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    column->setSpacing(spacing::s);
    // Only planned occupants get a tile. A plot whose occupants all have another status is
    // therefore labelled empty here and gets the wide add button.
    std::vector<PlotOccupantRow> planned;
    for (const auto& o : occupants)
        if (o.status == PlantingStatus::planned)
            planned.push_back(o);
    auto* header = new QHBoxLayout;
    auto* name = typeLabel(plot.name, TypeRole::titleMedium, s.onSurface, card, true);
    header->addWidget(name, 1);
    if (planned.empty()) {
        auto* empty = typeLabel(t.planningEmpty(), TypeRole::bodySmall, s.outline, card, true);
        empty->setObjectName(QStringLiteral("plotEmpty"));
        header->addWidget(empty);
    }
    column->addLayout(header);
    // Copies, because the click handlers run long after the references passed in are gone.
    const QString zoneId = plot.id;
    const QString zoneName = plot.name;
    for (const auto& o : planned) {
        auto* tile = new RoundedBox(s.primaryContainer, 10, card);
        tile->setObjectName(QStringLiteral("occupant_") + o.plantingId);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(spacing::m, spacing::s, spacing::xs, spacing::s);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* label = typeLabel(occupantLabel(o), TypeRole::bodyMedium, s.onPrimaryContainer, tile, true);
        label->setObjectName(QStringLiteral("occupantLabel"));
        lines->addWidget(label);
        lines->addWidget(typeLabel(t.planningPlannedHereNotYet(), TypeRole::bodySmall,
                                   withAlpha(s.onPrimaryContainer, 0.8), tile, true));
        row->addLayout(lines, 1);
        const QString plantingId = o.plantingId;
        // The sowing button appears only when a sheet for it is registered; removing a reservation
        // is possible without one.
        if (HomeTabPages::markBedSowed()) {
            auto* sow = iconButton(QStringLiteral("check_circle_outline"), t.planningMarkSowed(),
                                   QStringLiteral("markSowed"), tile, s.onPrimaryContainer);
            connect(sow, &QToolButton::clicked, this,
                    [this, zoneId, zoneName, plantingId] { markSowed(zoneId, zoneName, plantingId); });
            row->addWidget(sow);
        }
        auto* remove = iconButton(QStringLiteral("close"), t.planningRemove(),
                                  QStringLiteral("removeReservation"), tile, s.onPrimaryContainer);
        connect(remove, &QToolButton::clicked, this,
                [this, plantingId, zoneId] { unassign(plantingId, zoneId); });
        row->addWidget(remove);
        column->addWidget(tile);
        // The folk note on planting this family beside what grows around the plot, when one applies.
        if (o.family && m_planning) {
            // Its place under the tile is kept; the text comes from the data thread.
            auto* n = typeLabel(QString(), TypeRole::bodySmall, s.onSurfaceVariant, card);
            n->setObjectName(QStringLiteral("antagonismNote"));
            n->hide();
            column->addWidget(n);
            // The label, not the tab, is the context of the answer: a new board can delete the
            // label while the tab lives on, and the callback uses it directly. A failed lookup or
            // an absent note leaves it hidden.
            whenAnswered(
                n, m_planning->antagonismNote(o.cropName, o.family, zoneId),
                [n](const std::optional<QString>& note) {
                    if (!note)
                        return;
                    n->setText(*note);
                    n->show();
                },
                [](const Failure&) {});
        }
    }
    column->addSpacing(spacing::s);
    // Looks up the opener at the click, so one set after the card was built is used as well. Its
    // result is ignored.
    auto open = [this, zoneId, zoneName] {
        // The board stream shows the new reservation once it is written.
        if (m_openAddCrop)
            m_openAddCrop(this, zoneId, zoneName);
    };
    // A plot with nothing planned gets a full labelled button. Otherwise adding shrinks to an
    // icon, which shares a row with the button for the whole bed when the sowing sheet is
    // registered.
    if (planned.empty()) {
        auto* add = outlinedButton(t.planningAddCrop(), card, QStringLiteral("add"));
        add->setObjectName(QStringLiteral("addCrop"));
        connect(add, &QPushButton::clicked, this, open);
        column->addWidget(add);
    } else {
        auto* add = iconButton(QStringLiteral("add"), t.planningAddCrop(), QStringLiteral("addCrop"), card);
        connect(add, &QToolButton::clicked, this, open);
        if (HomeTabPages::markBedSowed()) {
            auto* actions = new QHBoxLayout;
            actions->setSpacing(spacing::s);
            actions->addWidget(add);
            auto* sowAll = outlinedButton(t.planningMarkBedSowed(), card);
            sowAll->setObjectName(QStringLiteral("markBedSowed"));
            // No planting id means all the reserved crops of this plot, unlike the button on a
            // single tile.
            connect(sowAll, &QPushButton::clicked, this,
                    [this, zoneId, zoneName] { markSowed(zoneId, zoneName, std::nullopt); });
            actions->addWidget(sowAll, 1);
            column->addLayout(actions);
        } else {
            column->addWidget(add, 0, startAlignment());
        }
    }
    return card;
}

void SuggestAPlotTab::markSowed(const QString& zoneId, const QString& zoneName,
                                const std::optional<QString>& onlyPlantingId) {
    // The board stream shows the sowed crops leaving the card once the sheet wrote them.
    const auto& open = HomeTabPages::markBedSowed();
    // The sheet takes the container by reference, so it must still exist at the click.
    if (open && m_container)
        open(this, *m_container, zoneId, zoneName, onlyPlantingId);
}

// Reached only from a card's button, and cards are built only from boards of m_planning's stream,
// so the service is set here.
void SuggestAPlotTab::unassign(const QString& plantingId, const QString& zoneId) {
    // Clears the message of an earlier attempt, so that an error shown afterwards belongs to this
    // one.
    m_error->setError(std::nullopt);
    // Success needs no action here, as the tile leaves with the next board; a failure keeps the
    // cards and fills the box above them.
    whenAnswered(
        this, m_planning->unassignFromZone(plantingId, zoneId), [] {},
        [this](const Failure& failure) {
            m_error->setError(AppLocalizations::ofOrTemplate().planningCouldntRemoveReservationFailure(
                friendlyError(failure)));
        });
}

} // namespace vd
