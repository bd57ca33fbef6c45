/*
 * Shows the plantings of a plot from a live provider and turns clicks into questions and writes.
 * The listener stores each state in m_state, and showItems() copies its value to m_items and
 * rebuilds the rows. An action on a row carries the planting's id, looks it up again in m_items,
 * asks through PlotPresenter where an answer is needed, and writes through an API. Writes do not
 * edit m_items; new data comes back through the provider. The subscription stays on the id given
 * to the constructor, so setPlot() is for newer data of the same plot.
 */
#include "features/plants/plots/plot_plantings_card.h"

#include "data/helpers/friendly_error.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plot_links/public/saved_row_names.h"
#include "data/services/plots/public/plots_api.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots/plot_plant_row.h"
#include "features/plants/plots/plot_presenter.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace vd {

namespace {

// A status without a case falls back to its enum name, so the row still shows some text.
QString statusLabel(PlantingStatus status) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (status) {
    case PlantingStatus::active:
        return t.plantsStatusActive();
    case PlantingStatus::planned:
        return t.plantsChipPlanned();
    case PlantingStatus::archived:
        return t.plantsStatusArchived();
    }
    return enumName(status);
}

// An empty label is the same as none. The toggle, the grouping and the rows question rely on this
// one test.
bool hasRow(const PlantingListItem& item) {
    return item.planting.rowLabel && !item.planting.rowLabel->isEmpty();
}

// A row section's heading; a long press is a right click on the desktop.
class RowHeading : public QWidget {
public:
    // An empty rename makes a plain heading: no edit button, and a right click does nothing. The
    // section for plantings without a row uses it that way.
    RowHeading(const QString& label, const QColor& color, std::function<void()> rename, QWidget* parent)
        : QWidget(parent)
        , m_rename(std::move(rename)) {
        const auto& t = AppLocalizations::ofOrTemplate();
        setObjectName(QStringLiteral("rowSection_") + label);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, spacing::s, 0, 0);
        row->setSpacing(spacing::xs);
        auto* title = typeLabel(label, TypeRole::titleSmall, color, this, true);
        QFont f = title->font();
        f.setWeight(QFont::DemiBold);
        title->setFont(f);
        row->addWidget(title);
        if (m_rename) {
            auto* edit = iconButton(QStringLiteral("edit"), t.plantsRenameRow(), QStringLiteral("renameRow"),
                                    this, activeColorScheme().outline);
            edit->setIconSize(QSize(14, 14));
            QObject::connect(edit, &QToolButton::clicked, this, [this] { m_rename(); });
            row->addWidget(edit);
        }
        row->addStretch(1);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (m_rename) {
            m_rename();
            event->accept();
        }
    }

private:
    std::function<void()> m_rename;
};

} // namespace

// Subscribes after all widgets exist, because the listener runs showItems(), which touches the
// toggle, buttons, progress bar, error label and list.
PlotPlantingsCard::PlotPlantingsCard(const Zone& plot, ProviderContainer& container, QWidget* parent)
    : QFrame(parent)
    , m_plot(plot)
    , m_container(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plotPlantingsCard"));
    const auto& s = activeColorScheme();
    setSurfaceRole(this, SurfaceRole::container);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(spacing::s);
    auto* header = new QHBoxLayout;
    header->addWidget(plotCaption(t.plantsPlotPlantsCaption(), this), 1);
    m_toggle =
        iconButton(QStringLiteral("view_agenda"), t.plantsGroupByRow(), QStringLiteral("groupToggle"), this);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setGrouped(!m_grouped); });
    header->addWidget(m_toggle);
    column->addLayout(header);

    auto* add = tonalButton(t.plantsAddPlant(), this, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addPlantToPlotButton"));
    connect(add, &QPushButton::clicked, this, &PlotPlantingsCard::addPlant);
    column->addWidget(add);
    m_confirm = outlinedButton(t.plantsConfirmWhatPlanted(), this, QStringLiteral("local_florist"));
    m_confirm->setObjectName(QStringLiteral("confirmPlantedButton"));
    connect(m_confirm, &QPushButton::clicked, this, &PlotPlantingsCard::confirmPlanted);
    column->addWidget(m_confirm);
    m_reset = outlinedButton(t.plantsResetPlotEmpty(), this, QStringLiteral("spa"));
    m_reset->setObjectName(QStringLiteral("resetPlotButton"));
    connect(m_reset, &QPushButton::clicked, this, &PlotPlantingsCard::resetPlot);
    column->addWidget(m_reset);

    m_loading = new QProgressBar(this);
    m_loading->setObjectName(QStringLiteral("plantingsLoading"));
    // Equal minimum and maximum of 0 make Qt show a busy bar without a percentage.
    m_loading->setRange(0, 0);
    m_loading->setMaximumHeight(4);
    m_loading->setTextVisible(false);
    column->addWidget(m_loading);
    m_error = typeLabel({}, TypeRole::bodyMedium, s.error, this);
    m_error->setObjectName(QStringLiteral("plantingsError"));
    column->addWidget(m_error);
    // The rows get an area and layout of their own, so that showItems() can clear them without
    // removing the buttons above.
    m_listArea = new QWidget(this);
    m_list = new QVBoxLayout(m_listArea);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(spacing::xs);
    column->addWidget(m_listArea);

    // The listener gets the value: reading the provider inside its own listener may rebuild the
    // stream that is notifying.
    m_subscription = m_container.listen(
        plantingsForPlotProvider(plot.id),
        [this](const AsyncValue<std::vector<PlantingListItem>>& state) {
            // Kept so that setPlot() and setGrouped() can redraw from the last state without
            // reading the provider.
            m_state = state;
            showItems();
        },
        true);
}

PlotPlantingsCard::~PlotPlantingsCard() = default;

// Redraws because the saved row names come from the plot, and they decide the headings and whether
// the toggle shows.
void PlotPlantingsCard::setPlot(const Zone& plot) {
    m_plot = plot;
    showItems();
}

void PlotPlantingsCard::setGrouped(bool grouped) {
    m_grouped = grouped;
    showItems();
}

QStringList PlotPlantingsCard::savedRows() const {
    return SavedRowNames::decode(m_plot.savedRowNamesJson);
}

// Returns a copy, so a caller can go on using it while a dialog is open and m_items is replaced.
// No result means that the planting has left the list; the actions then stop without a message.
std::optional<PlantingListItem> PlotPlantingsCard::item(const QString& plantingId) const {
    for (const auto& i : m_items)
        if (i.planting.id == plantingId)
            return i;
    return std::nullopt;
}

// Redraws everything from m_state, m_plot and m_grouped, so it can be called after a change to any
// of them.
void PlotPlantingsCard::showItems() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& state = m_state;
    // A state without a value leaves m_items alone: the rows disappear below, but the last known
    // plantings stay available to item().
    if (state.hasValue())
        m_items = state.value();
    const bool anyRow = std::any_of(m_items.begin(), m_items.end(), hasRow);
    m_toggle->setVisible(!savedRows().isEmpty() || anyRow);
    m_toggle->setIcon(Icons::icon(m_grouped ? QStringLiteral("list") : QStringLiteral("view_agenda"), 22,
                                  activeColorScheme().onSurfaceVariant));
    m_toggle->setToolTip(m_grouped ? t.plantsShowFlatList() : t.plantsGroupByRow());
    const auto any = [&](PlantingStatus st) {
        return std::any_of(m_items.begin(), m_items.end(),
                           [st](const PlantingListItem& i) { return i.planting.status == st; });
    };
    // Each button appears when the list holds at least one planting it could act on: a planned one
    // to confirm, an active one to reset.
    m_confirm->setVisible(any(PlantingStatus::planned));
    m_reset->setVisible(any(PlantingStatus::active));
    // The bar is for loading with nothing to show yet. A reload that still carries the earlier
    // value keeps the list and shows no bar.
    m_loading->setVisible(state.isLoading() && !state.hasValue());
    // Checked apart from hasValue(), so a state with both an error and a value shows the message
    // above the list.
    m_error->setVisible(state.hasError());
    if (state.hasError())
        m_error->setText(friendlyError(state.errorPtr()));
    clearLayout(m_list);
    if (state.hasValue())
        showList(m_items);
}

// Returns sections in display order: saved rows first, in their saved order, then labels found on
// plantings alone, by first appearance. With saved rows A and B and plantings in B, C and no row,
// the result is A empty, B with one, C with one, and one planting in unrowed. That vector is
// appended to, so pass it empty.
std::vector<std::pair<QString, std::vector<PlantingListItem>>>
PlotPlantingsCard::groupByRow(const QStringList& savedRows, const std::vector<PlantingListItem>& items,
                              std::vector<PlantingListItem>& unrowed) {
    std::vector<std::pair<QString, std::vector<PlantingListItem>>> sections;
    // Added before any planting is looked at, so a saved row keeps its heading even when nothing
    // grows in it.
    for (const QString& name : savedRows)
        sections.push_back({name, {}});
    for (const auto& i : items) {
        // showList() has filtered these out already; the check keeps the grouping right for a
        // caller that passes the full list.
        if (i.planting.status == PlantingStatus::archived)
            continue;
        if (!hasRow(i)) {
            unrowed.push_back(i);
            continue;
        }
        // The match is exact and case-sensitive, so "a" and "A" are two sections. A split planting
        // is filed once, under its own rowLabel.
        auto it = std::find_if(sections.begin(), sections.end(),
                               [&](const auto& sec) { return sec.first == *i.planting.rowLabel; });
        if (it == sections.end())
            sections.push_back({*i.planting.rowLabel, {i}});
        else
            it->second.push_back(i);
    }
    return sections;
}

// The callbacks hold the id and a QPointer, not the item or a bare this: a click after the card is
// gone does nothing, and one after an update works on the current data.
QWidget* PlotPlantingsCard::plantRow(const PlantingListItem& i) {
    QPointer<PlotPlantingsCard> self(this);
    const QString id = i.planting.id;
    // Wraps the methods that need just the id. Stepping also takes a delta, and opening pushes a
    // page, so those two are written out.
    const auto act = [self, id](void (PlotPlantingsCard::*method)(const QString&)) {
        return [self, id, method] {
            if (self)
                (self.data()->*method)(id);
        };
    };
    // Filled by position, so the order has to match the fields of Actions: step, editQuantity,
    // open, setRow, unlink, noLongerGrowing. Five of them have the same type, and swapping two
    // would still compile.
    PlotPlantRow::Actions actions{[self, id](int delta) {
                                      if (self)
                                          self->stepBy(id, delta);
                                  },
                                  act(&PlotPlantingsCard::editQuantity),
                                  [self, id] {
                                      if (self)
                                          pushPage(self, new PlantDetailScreen(id, &self->m_container));
                                  },
                                  act(&PlotPlantingsCard::setRowFor),
                                  act(&PlotPlantingsCard::unlinkFromPlot),
                                  act(&PlotPlantingsCard::logLoss)};
    return new PlotPlantRow(i, statusLabel(i.planting.status), std::move(actions), m_listArea);
}

void PlotPlantingsCard::showList(const std::vector<PlantingListItem>& current) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    std::vector<PlantingListItem> shown;
    for (const auto& i : current)
        if (i.planting.status != PlantingStatus::archived)
            shown.push_back(i);
    // Comes before the grouping, so a plot with saved rows but no plantings to show gets this one
    // note instead of a series of empty headings.
    if (shown.empty()) {
        auto* empty = typeLabel(t.plantsPlotNoPlantings(), TypeRole::bodySmall, s.outline, m_listArea);
        empty->setObjectName(QStringLiteral("noPlotPlantings"));
        m_list->addWidget(empty);
        return;
    }
    if (!m_grouped) {
        for (const auto& i : shown)
            m_list->addWidget(plantRow(i));
        return;
    }
    std::vector<PlantingListItem> unrowed;
    QPointer<PlotPlantingsCard> self(this);
    // groupByRow() runs once, before the first pass of the loop, so unrowed is complete by the
    // time it is read below.
    for (const auto& [label, items] : groupByRow(savedRows(), shown, unrowed)) {
        // The lambda copies the label through an init capture: a structured binding cannot be
        // captured by name in C++17, and the sections are gone once the loop ends.
        m_list->addWidget(new RowHeading(
            label, s.primary,
            [self, label = label] {
                if (self)
                    self->renameRow(label);
            },
            m_listArea));
        if (items.empty()) {
            auto* none = typeLabel(t.plantsPlotRowEmpty(), TypeRole::bodySmall, s.outline, m_listArea);
            QFont f = none->font();
            f.setItalic(true);
            none->setFont(f);
            m_list->addWidget(none);
        }
        for (const auto& i : items)
            m_list->addWidget(plantRow(i));
    }
    // Plantings without a row come last, and their heading cannot be renamed, as there is no row
    // behind it.
    if (!unrowed.empty()) {
        m_list->addWidget(new RowHeading(t.plantsUnrowed(), s.outline, {}, m_listArea));
        for (const auto& i : unrowed)
            m_list->addWidget(plantRow(i));
    }
}

void PlotPlantingsCard::say(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

// A refusal brings its own message, which is shown to the user; other kinds get the general text
// for a failed write.
void PlotPlantingsCard::sayFailure(const Failure& failure) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (failure.kind == FailureKind::refused)
        say(t.plantsNotSavedMessage(failure.message));
    else
        say(writeFailedText(failure));
}

// Runs after on success and on failure alike, and before the failure message, so a caller can use
// it to undo a temporary state such as a disabled button. It may be empty.
void PlotPlantingsCard::write(QFuture<Result<void>> saving, std::function<void()> after) {
    whenAnswered(
        this, std::move(saving),
        [after] {
            if (after)
                after();
        },
        [this, after](const Failure& failure) {
            if (after)
                after();
            sayFailure(failure);
        });
}

// Quick clicks add up. With 3 in the list, the first plus finds nothing pending and sends 4; a
// second one before the answer starts from the pending 4 and sends 5, not 4 again.
void PlotPlantingsCard::stepBy(const QString& plantingId, int delta) {
    const auto i = item(plantingId);
    if (!i)
        return;
    // Steps taken before the list shows the last one count from what was asked, not from the list.
    const auto pending = m_pendingQuantity.find(plantingId);
    const std::int64_t next =
        (pending != m_pendingQuantity.end() ? pending->second : PlotPlantRow::shownQuantity(*i)) + delta;
    // The minus button is enabled by the listed count, which can lag behind. From 2, a second
    // quick minus would reach 0 and is dropped here.
    if (next <= 0)
        return;
    m_pendingQuantity[plantingId] = next;
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->setPlantingQuantity(plantingId, next),
        [this, plantingId, next] {
            // The answer to an earlier step must not remove a later count: with 5 pending, the
            // answer for 4 leaves the entry in place.
            if (m_pendingQuantity[plantingId] == next)
                m_pendingQuantity.erase(plantingId);
        },
        [this, plantingId](const Failure& failure) {
            m_pendingQuantity.erase(plantingId);
            sayFailure(failure);
        });
}

void PlotPlantingsCard::editQuantity(const QString& plantingId) {
    const auto i = item(plantingId);
    if (!i)
        return;
    // The card can be destroyed while the question is open. The QPointer is then null, and the
    // method returns before it touches a member. The other methods that ask something do the same.
    QPointer<PlotPlantingsCard> self(this);
    const auto answer =
        PlotPresenter::current().askQuantity(this, false, PlotPlantRow::shownQuantity(*i), i->displayName());
    if (!answer || !self)
        return;
    write(m_container.read(faceProvider<PlotsApi>())->setPlantingQuantity(plantingId, answer->quantity));
}

// Opens the question with what is known. A breakdown is used as it stands; otherwise a row label
// becomes one entry with the whole count, so 4 plants in row A start as A with 4; with neither,
// the entries start empty.
void PlotPlantingsCard::setRowFor(const QString& plantingId) {
    const auto i = item(plantingId);
    if (!i)
        return;
    // Read once before the dialog, so the write carries the same row names that the question
    // offered, even if the plot changes meanwhile.
    const QStringList saved = savedRows();
    RowsQuestion question{i->displayName(), saved, {}, PlotPlantRow::shownQuantity(*i)};
    if (!i->rowBreakdown.empty())
        question.entries = i->rowBreakdown;
    else if (hasRow(*i))
        question.entries = {{*i->planting.rowLabel, question.total}};
    QPointer<PlotPlantingsCard> self(this);
    const auto answer = PlotPresenter::current().askRows(this, question);
    if (!answer || !self)
        return;
    write(m_container.read(faceProvider<PlanningApi>())
              ->setPlantingRows(plantingId, answer->entries, answer->total, answer->rowLabel, m_plot.id,
                                saved));
}

// Works in two steps: the plots linked to the planting are fetched first, since the wording of the
// question in confirmUnlink() depends on them.
void PlotPlantingsCard::unlinkFromPlot(const QString& plantingId) {
    const auto i = item(plantingId);
    if (!i)
        return;
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->linkedPlotIds(plantingId),
        [this, plantingId](const QStringList& links) { confirmUnlink(plantingId, links); },
        [this](const Failure& failure) { sayFailure(failure); });
}

void PlotPlantingsCard::confirmUnlink(const QString& plantingId, const QStringList& links) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Looked up again because the list may have changed while the links were being fetched.
    const auto i = item(plantingId);
    if (!i)
        return;
    // True when this plot is the single link. Links to P1 alone, asked from P1, give the last-plot
    // text; links to P1 and P2 give the other one.
    const bool last = links.contains(m_plot.id) && links.size() == 1;
    const QString text =
        last ? t.plantsUnlinkLastPlot(i->displayName()) : t.plantsUnlinkOtherPlots(i->displayName());
    QPointer<PlotPlantingsCard> self(this);
    // The order matters: self is tested after the dialog has closed, which is when it can have
    // become null.
    if (!PlotPresenter::current().confirm(this, t.plantsRemoveFromPlot(), text, t.plantsRemove(), false) ||
        !self)
        return;
    write(m_container.read(faceProvider<PlotsApi>())->unlinkPlanting(plantingId, m_plot.id));
}

// Does not check the status itself; the row's menu offers it for active plantings only. Closing
// the question without an answer logs nothing.
void PlotPlantingsCard::logLoss(const QString& plantingId) {
    const auto i = item(plantingId);
    if (!i)
        return;
    QPointer<PlotPlantingsCard> self(this);
    const auto answer =
        PlotPresenter::current().pickNoLongerGrowing(this, PlotPlantRow::shownQuantity(*i), std::nullopt);
    if (!answer || !self)
        return;
    write(
        m_container.read(faceProvider<PlanningApi>())->logLoss(plantingId, answer->quantity, answer->reason));
}

void PlotPlantingsCard::renameRow(const QString& rowName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QPointer<PlotPlantingsCard> self(this);
    const auto answer = PlotPresenter::current().askRowName(this, rowName, t.plantsRenameRow());
    if (!answer || !self)
        return;
    // Spaces around the name are dropped before the checks, so an answer of blanks, or the old
    // name with a space added, ends here without a write.
    const QString name = answer->trimmed();
    if (name.isEmpty() || name == rowName)
        return;
    // Has two ways to go wrong: an answer of false means that the row was not renamed and gets a
    // message with both names, while a Failure goes to sayFailure(). The bool result is also why
    // write(), which takes Result<void>, does not fit.
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->renameRow(m_plot.id, rowName, name),
        [this, rowName, name](bool renamed) {
            if (!renamed)
                say(AppLocalizations::ofOrTemplate().plantsRowRenameFailed(rowName, name));
        },
        [this](const Failure& failure) { sayFailure(failure); });
}

// Hands over the container and the plot's id and takes no answer back, so there is nothing to
// write or report here.
void PlotPlantingsCard::addPlant() {
    PlotPresenter::current().openQuickAdd(this, m_container, m_plot.id);
}

void PlotPlantingsCard::confirmPlanted() {
    std::vector<ConfirmPlantedOption> options;
    // Passes the quantity as stored, so a missing one stays missing in the question instead of
    // turning into the 1 that the row shows.
    for (const auto& i : m_items)
        if (i.planting.status == PlantingStatus::planned)
            options.push_back({i.planting.id, i.displayName(), i.planting.quantity});
    if (options.empty())
        return;
    QPointer<PlotPlantingsCard> self(this);
    const auto results = PlotPresenter::current().askConfirmPlanted(this, options);
    if (!results || results->empty() || !self)
        return;
    // Disabled until the answer arrives, so a second click cannot send the same confirmation
    // again. The callback given to write() enables it on failure too.
    m_confirm->setEnabled(false);
    write(m_container.read(faceProvider<PlotsApi>())->confirmPlanted(*results),
          [this] { m_confirm->setEnabled(true); });
}

// Archives the active plantings that the user picks, with one reason for all of them. Planned ones
// are not offered, and an empty selection writes nothing.
void PlotPlantingsCard::resetPlot() {
    std::vector<NoLongerGrowingOption> options;
    for (const auto& i : m_items)
        if (i.planting.status == PlantingStatus::active)
            options.push_back({i.planting.id, i.displayName()});
    if (options.empty())
        return;
    QPointer<PlotPlantingsCard> self(this);
    const auto result = PlotPresenter::current().askNoLongerGrowing(this, options);
    if (!result || result->plantingIds.isEmpty() || !self)
        return;
    // Same guard as in confirmPlanted(): off while the write runs, on again whatever its result.
    m_reset->setEnabled(false);
    write(m_container.read(faceProvider<PlotsApi>())->archivePlantings(result->plantingIds, result->reason),
          [this] { m_reset->setEnabled(true); });
}

} // namespace vd
