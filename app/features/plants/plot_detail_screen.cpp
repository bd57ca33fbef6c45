/*
 * Shows one plot, picked by id out of the watched plots list, and switches between a loading pane,
 * a "gone" pane and the cards. Each change of the list goes through showPlot, which refreshes
 * m_plot, the title, the buttons and the cards. The actions for renaming, deleting, moving and
 * managing rows do nothing while m_plot is empty. Renaming and deleting send their request to
 * PlantsApi and leave the shown plot data alone; new data arrives through the list.
 */
#include "features/plants/plot_detail_screen.h"

#include "data/services/plants/public/plants_api.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots/manage_rows_screen.h"
#include "features/plants/plots/plot_dimensions_card.h"
#include "features/plants/plots/plot_fertilizer_card.h"
#include "features/plants/plots/plot_labels.h"
#include "features/plants/plots/plot_location_card.h"
#include "features/plants/plots/plot_overrides_panel.h"
#include "features/plants/plots/plot_plantings_card.h"
#include "features/plants/plots/plot_presenter.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "features/plants/plots/rotation_history_card.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/photos/photo_gallery.h"
#include "shared/progress_ring.h"
#include "shared/properties/move_to_location_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// The values are indexes into m_states, so they must keep the order in which buildUi adds the
// panes: 0 loading, 1 gone, 2 plot.
enum PlotDetailPage { kPlotDetailLoading, kPlotDetailGone, kPlotDetailPlot };

QToolButton* appBarButton(const QString& icon, const QString& tip, const QString& name, QWidget* parent) {
    auto* b = iconButton(icon, tip, name, parent, activeColorScheme().onSurface);
    b->setIconSize(QSize(22, 22));
    b->setAccessibleName(tip);
    return b;
}

} // namespace

// Without a container argument the page uses the current one, which must exist then because it is
// dereferenced. m_container is a reference, so the container has to outlive the page. buildUi
// comes before the subscriptions because showPlot touches the widgets it creates.
PlotDetailScreen::PlotDetailScreen(QString plotId, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().plantsPlotTitle(), parent)
    , m_plotId(std::move(plotId))
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("plotDetailScreen"));
    buildUi();
    m_subscriptions.push_back(m_container.listen(
        allPlotsProvider,
        [this](const AsyncValue<std::vector<Zone>>& plots) {
            m_plots = plots;
            showPlot();
        },
        true));
    m_subscriptions.push_back(m_container.listen(
        activePropertiesProvider,
        [this](const AsyncValue<std::vector<Property>>& places) {
            // Stays false while the places are unknown and with a single place, as there is
            // nowhere to move to; two places make it true.
            m_severalPlaces = places.hasValue() && places.value().size() > 1;
        },
        true));
}

PlotDetailScreen::~PlotDetailScreen() = default;

// Builds what doesn't depend on a plot: the app bar buttons, the three panes and the hidden name
// editor. The cards need a Zone and are added later by buildCards.
void PlotDetailScreen::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_editName = appBarButton(QStringLiteral("edit"), t.plantsRename(), QStringLiteral("editPlotName"), this);
    connect(m_editName, &QToolButton::clicked, this, &PlotDetailScreen::startEditingName);
    addAction(m_editName);
    m_menuButton =
        appBarButton(QStringLiteral("more_vert"), t.plantsMoreActions(), QStringLiteral("plotMenu"), this);
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        const auto& s = activeColorScheme();
        // Built anew on each click, so the move entry follows the value m_severalPlaces has at
        // that moment.
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("plotMenuPopup"));
        QAction* rows = menu.addAction(Icons::icon(QStringLiteral("view_agenda"), 18, s.onSurface),
                                       AppLocalizations::ofOrTemplate().plantsManageRows());
        rows->setObjectName(QStringLiteral("manageRowsAction"));
        connect(rows, &QAction::triggered, this, &PlotDetailScreen::manageRows);
        if (m_severalPlaces) {
            QAction* move = menu.addAction(Icons::icon(QStringLiteral("drive_file_move"), 18, s.onSurface),
                                           AppLocalizations::ofOrTemplate().plantsMoveToLocation());
            move->setObjectName(QStringLiteral("moveAction"));
            connect(move, &QAction::triggered, this, &PlotDetailScreen::moveToAnotherPlace);
        }
        QAction* remove = menu.addAction(Icons::icon(QStringLiteral("delete"), 18, s.error),
                                         AppLocalizations::ofOrTemplate().plantsDeletePlot());
        remove->setObjectName(QStringLiteral("deleteAction"));
        connect(remove, &QAction::triggered, this, &PlotDetailScreen::deletePlot);
        // The point is the button's lower left corner: for a button 40 high, (0, 40) in its own
        // coordinates, so the menu opens right below it.
        menu.exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });
    addAction(m_menuButton);

    m_states = new QStackedWidget(this);
    m_states->addWidget(loadingPane(m_states));

    auto* gone = new QWidget(m_states);
    gone->setObjectName(QStringLiteral("plotGone"));
    auto* goneColumn = new QVBoxLayout(gone);
    goneColumn->addStretch(1);
    auto* goneText = typeLabel(t.plantsPlotNotCurrentLocation(), TypeRole::bodyLarge,
                               activeColorScheme().onSurfaceVariant, gone);
    goneText->setAlignment(Qt::AlignCenter);
    goneColumn->addWidget(goneText);
    auto* back = outlinedButton(t.plantsBack(), gone, QStringLiteral("arrow_back"));
    back->setObjectName(QStringLiteral("goneBackButton"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (navigator())
            navigator()->pop();
    });
    goneColumn->addWidget(back, 0, Qt::AlignHCenter);
    // With 1 part of stretch above and 2 below, 300 spare pixels split into 100 and 200, which
    // puts the text a little above the middle.
    goneColumn->addStretch(2);
    m_states->addWidget(gone);

    // scrollingForm sets m_column, the layout which buildCards later fills below the name row.
    auto* scroll = scrollingForm(m_states, m_column);
    QWidget* body = m_column->parentWidget();
    m_nameRow = new QWidget(body);
    auto* nameRow = new QHBoxLayout(m_nameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    m_nameField = new QLineEdit(m_nameRow);
    m_nameField->setObjectName(QStringLiteral("plotNameField"));
    m_nameField->setFont(typeFont(TypeRole::titleLarge));
    m_nameField->setMinimumHeight(44);
    connect(m_nameField, &QLineEdit::returnPressed, this, &PlotDetailScreen::saveName);
    nameRow->addWidget(m_nameField, 1);
    auto* saveName =
        appBarButton(QStringLiteral("check"), t.plantsSave(), QStringLiteral("savePlotName"), m_nameRow);
    connect(saveName, &QToolButton::clicked, this, &PlotDetailScreen::saveName);
    nameRow->addWidget(saveName);
    // Hidden until startEditingName; it is the first item of the column, so it opens above the
    // cards.
    m_nameRow->hide();
    m_column->addWidget(m_nameRow);
    m_states->addWidget(scroll);
    setBody(m_states);
}

// Runs once, when the plot is first found. Later data reaches the existing cards through setPlot,
// so a card that shows plot fields needs a matching call in showPlot.
void PlotDetailScreen::buildCards(const Zone& plot) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QWidget* body = m_column->parentWidget();
    m_dimensions = new PlotDimensionsCard(plot, m_container, body);
    m_column->addWidget(m_dimensions);
    m_location = new PlotLocationCard(plot, m_container, body);
    m_column->addWidget(m_location);

    QVBoxLayout* photosColumn = nullptr;
    auto* photos = plantCard(body, photosColumn);
    photos->setObjectName(QStringLiteral("plotPhotosCard"));
    // The gallery is tied to the plot's id and not to a Zone value, so showPlot has nothing to
    // pass on to it.
    photosColumn->addWidget(new PhotoGallery(EntityType::zone, m_plotId, photos, &m_container));
    m_column->addWidget(photos);

    m_plantings = new PlotPlantingsCard(plot, m_container, body);
    m_column->addWidget(m_plantings);
    m_fertilizer = new PlotFertilizerCard(plot, &m_container, body);
    m_column->addWidget(m_fertilizer);
    m_overridesCard =
        new PlotSectionCard(QStringLiteral("plotSettingsCard"), t.plantsPlotGrowingConditionsCaption(), body);
    m_overrides = new PlotOverridesPanel(plot, m_container, m_overridesCard);
    m_overridesCard->column()->addWidget(m_overrides);
    m_column->addWidget(m_overridesCard);
    m_column->addWidget(new RotationHistoryCard(plot.id, m_container, body));
    // Has to stay the last item: it takes the spare height, so the cards keep to the top.
    m_column->addStretch(1);
}

// Brings the whole page in line with m_plots. It can run any number of times, also when the plot
// disappears from the list and comes back.
void PlotDetailScreen::showPlot() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& state = m_plots;
    // Cleared before the search, so a plot that left the list doesn't linger and the actions that
    // test m_plot stop working on it.
    m_plot.reset();
    if (state.hasValue())
        for (const Zone& z : state.value())
            if (z.id == m_plotId)
                m_plot = z;
    m_editName->setVisible(m_plot.has_value());
    m_menuButton->setVisible(m_plot.has_value());
    if (!m_plot) {
        setTitle(t.plantsPlotTitle());
        m_nameRow->hide();
        // Loading is shown just while there is neither a value nor an error. A loaded list without
        // this id gives index 1, an unanswered one index 0.
        m_states->setCurrentIndex(state.hasValue() || state.hasError() ? kPlotDetailGone
                                                                       : kPlotDetailLoading);
        return;
    }
    const Zone& z = *m_plot;
    setTitle(z.name);
    // m_plantings doubles as the sign that the cards exist. They must be built before the setPlot
    // calls below, which use their pointers unchecked.
    if (!m_plantings)
        buildCards(z);
    // Decided again on each update, because the card is built for every plot but only shown for
    // soil plots.
    m_dimensions->setVisible(isSoilPlot(z));
    m_dimensions->setPlot(z);
    m_location->setPlot(z);
    m_plantings->setPlot(z);
    m_fertilizer->setPlot(z);
    m_overrides->setPlot(z);
    m_states->setCurrentIndex(kPlotDetailPlot);
}

// Refills the field from the stored name, so text left from an earlier edit is replaced, and
// selects it so that typing overwrites it.
void PlotDetailScreen::startEditingName() {
    if (!m_plot)
        return;
    m_nameField->setText(m_plot->name);
    m_nameRow->show();
    m_nameField->setFocus();
    m_nameField->selectAll();
}

void PlotDetailScreen::saveName() {
    if (!m_plot)
        return;
    // An empty or taken name is sent too: the answer says why it is refused, and the field keeps it.
    const QString typed = m_nameField->text().trimmed();
    // The comparison uses the trimmed text: "  Bed 2 " typed for a plot named "Bed 2" just closes
    // the editor without a request.
    if (typed == m_plot->name) {
        m_nameRow->hide();
        return;
    }
    // The disabled row marks a rename in progress. The test is needed because saveName is public
    // and can be called without the field or its button.
    if (!m_nameRow->isEnabled())
        return;
    // Edit mode stays on with what was typed until the new name is stored.
    m_nameRow->setEnabled(false);
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->renamePlot(m_plotId, typed),
        [this] {
            m_nameRow->setEnabled(true);
            m_nameRow->hide();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), notSavedText(failure));
            // Enabled before setFocus, since a disabled widget can't take the focus. The row stays
            // visible, so the user can correct the name and try again.
            m_nameRow->setEnabled(true);
            m_nameField->setFocus();
        });
}

void PlotDetailScreen::deletePlot() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_plot)
        return;
    // The page may be destroyed while the question is open, so a guarded pointer tells afterwards
    // whether it still exists.
    QPointer<PlotDetailScreen> self(this);
    const bool yes = PlotPresenter::current().confirm(
        this, t.plantsDeletePlotAsk(m_plot->name), t.plantsDeletePlotExplanation(), t.plantsDelete(), true);
    // The order counts: self is tested before m_deleting, because reading a member of a destroyed
    // page would be invalid. Testing m_deleting after the answer stops a second request while one
    // is running.
    if (!yes || !self || m_deleting)
        return;
    m_deleting = true;
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->deletePlot(m_plotId),
        [this] {
            // Reset before pop, so no member is written after the page has been taken off the
            // navigator.
            m_deleting = false;
            if (navigator())
                navigator()->pop();
        },
        [this](const Failure& failure) {
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            m_deleting = false;
        });
}

void PlotDetailScreen::moveToAnotherPlace() {
    if (!m_plot)
        return;
    const auto plants = m_container.read(faceProvider<PlantsApi>());
    // The callback gets its own copies of the api handle and the id and doesn't capture the page,
    // so it needs none of the page's members when a target is chosen.
    const QString id = m_plotId;
    showMoveToLocationSheet(this, m_container, m_plot->propertyId,
                            AppLocalizations::ofOrTemplate(this).moveItemPlot(),
                            [plants, id](const QString& target) { return plants->movePlot(id, target); });
}

void PlotDetailScreen::manageRows() {
    if (m_plot)
        pushPage(this, new ManageRowsScreen(*m_plot, &m_container));
}

} // namespace vd
