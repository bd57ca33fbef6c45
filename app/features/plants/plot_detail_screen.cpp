#include "features/plants/plot_detail_screen.h"

#include "data/db/garden_database.h"
#include "data/services/properties/property_transfer_service.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots_view.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/friendly_error.h"
#include "shared/icons.h"
#include "shared/map/slippy_map.h"
#include "shared/navigator.h"
#include "shared/photos/photo_gallery.h"
#include "shared/progress_ring.h"
#include "shared/properties/move_to_location_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"
#include "shared/ui_texts.h"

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
#include <cmath>

namespace vd {

namespace {

QString decimalText(double v) {
    return QString::number(v, 'f', v == std::floor(v) ? 0 : 1);
}

// "8 × 4 ft · 32 sq ft", the area being the override when above 0, else width times length.
QString sizeText(const Zone& plot) {
    const auto& t = plantTexts();
    QStringList parts;
    const bool sides = plot.widthFt && plot.lengthFt && *plot.widthFt > 0 && *plot.lengthFt > 0;
    if (sides)
        parts << t.plantsPlotSize(decimalText(*plot.widthFt), decimalText(*plot.lengthFt));
    if (plot.areaSqftOverride && *plot.areaSqftOverride > 0)
        parts << t.plantsPlotArea(decimalText(*plot.areaSqftOverride));
    else if (sides)
        parts << t.plantsPlotArea(decimalText(*plot.widthFt * *plot.lengthFt));
    return parts.isEmpty() ? t.plantsNoSizeYet() : parts.join(QStringLiteral("  \u00B7  "));
}

QToolButton* appBarButton(const QString& icon, const QString& tip, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, 22, activeColorScheme().onSurface));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

PlotDetailScreen::PlotDetailScreen(QString plotId, ProviderContainer* container, QWidget* parent)
    : Page(plantTexts().plantsPlotTitle(), parent)
    , m_plotId(std::move(plotId))
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("plotDetailScreen"));
    buildUi();
    m_subscriptions.push_back(m_container.listen(
        allPlotsProvider, [this](const auto&) { showPlot(); }, true));
    m_subscriptions.push_back(m_container.listen(
        plantingsForPlotProvider(m_plotId), [this](const auto&) { showPlantings(); }, true));
    m_subscriptions.push_back(m_container.listen(
        activePropertiesProvider,
        [this](const AsyncValue<std::vector<Property>>& places) {
            m_severalPlaces = places.hasValue() && places.value().size() > 1;
            showMapCentre();
        },
        true));
}

PlotDetailScreen::~PlotDetailScreen() = default;

void PlotDetailScreen::buildUi() {
    const auto& t = plantTexts();
    const auto& s = activeColorScheme();
    m_editName =
        appBarButton(QStringLiteral("edit"), t.plantsEditName(), QStringLiteral("editPlotName"), this);
    connect(m_editName, &QToolButton::clicked, this, &PlotDetailScreen::startEditingName);
    addAction(m_editName);
    m_menuButton =
        appBarButton(QStringLiteral("more_vert"), t.plantsMoreActions(), QStringLiteral("plotMenu"), this);
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        const auto& texts = plantTexts();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("plotMenuPopup"));
        if (m_severalPlaces) {
            QAction* move = menu.addAction(
                Icons::icon(QStringLiteral("drive_file_move"), 18, activeColorScheme().onSurface),
                texts.plantsMoveToLocation());
            move->setObjectName(QStringLiteral("moveAction"));
            connect(move, &QAction::triggered, this, &PlotDetailScreen::moveToAnotherPlace);
        }
        QAction* remove = menu.addAction(Icons::icon(QStringLiteral("delete"), 18, activeColorScheme().error),
                                         texts.plantsDelete());
        remove->setObjectName(QStringLiteral("deleteAction"));
        connect(remove, &QAction::triggered, this, &PlotDetailScreen::deletePlot);
        menu.exec(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });
    addAction(m_menuButton);

    m_states = new QStackedWidget(this);
    m_states->addWidget(loadingPane(m_states));

    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingForm(m_states, column);
    QWidget* body = column->parentWidget();

    // The name, while it is edited.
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
    m_nameRow->hide();
    column->addWidget(m_nameRow);

    // Size: soil plots only.
    QVBoxLayout* sizeColumn = nullptr;
    m_sizeCard = plantCard(body, sizeColumn);
    m_sizeCard->setObjectName(QStringLiteral("sizeCard"));
    sizeColumn->addWidget(new SectionTitle(t.plantsDimensions(), m_sizeCard));
    auto* sizeRow = new QHBoxLayout;
    m_sizeText = styledLabel({}, TypeRole::bodyLarge, m_sizeCard);
    m_sizeText->setObjectName(QStringLiteral("plotSizeText"));
    m_sizeText->setWordWrap(true);
    sizeRow->addWidget(m_sizeText, 1);
    auto* editSize = textButton(t.plantsEditSize(), m_sizeCard, QStringLiteral("straighten"));
    editSize->setObjectName(QStringLiteral("editSizeButton"));
    connect(editSize, &QPushButton::clicked, this, [this] {
        if (m_plot)
            editPlotDimensions(this, m_container, *m_plot);
    });
    sizeRow->addWidget(editSize);
    sizeColumn->addLayout(sizeRow);
    column->addWidget(m_sizeCard);

    // Pin.
    QVBoxLayout* pinColumn = nullptr;
    auto* pinCard = plantCard(body, pinColumn);
    pinCard->setObjectName(QStringLiteral("pinCard"));
    auto* pinHeader = new QHBoxLayout;
    pinHeader->addWidget(new SectionTitle(t.plantsPlotPin(), pinCard), 1);
    m_removePin = textButton(t.plantsRemovePin(), pinCard, QStringLiteral("location_off"));
    m_removePin->setObjectName(QStringLiteral("removePinButton"));
    connect(m_removePin, &QPushButton::clicked, this, [this] { setPin(std::nullopt); });
    pinHeader->addWidget(m_removePin);
    pinColumn->addLayout(pinHeader);
    m_pinHint = styledLabel({}, TypeRole::bodySmall, pinCard, s.outline);
    m_pinHint->setObjectName(QStringLiteral("pinHint"));
    m_pinHint->setWordWrap(true);
    pinColumn->addWidget(m_pinHint);
    m_map = new SlippyMap(pinCard);
    m_map->setObjectName(QStringLiteral("plotMap"));
    m_map->setFixedHeight(240);
    m_map->setCornerRadius(radius::small);
    m_map->setZoomLimits(12, 20);
    m_map->setWheelZoomEnabled(false);
    connect(m_map, &SlippyMap::tapped, this, [this](const GeoPoint& point, const QPointF&) {
        setPin(std::pair{point.latitude, point.longitude});
    });
    pinColumn->addWidget(m_map);
    column->addWidget(pinCard);

    // Photos.
    QVBoxLayout* photosColumn = nullptr;
    auto* photos = plantCard(body, photosColumn);
    photos->setObjectName(QStringLiteral("plotPhotosCard"));
    photosColumn->addWidget(new PhotoGallery(EntityType::zone, m_plotId, photos, &m_container));
    column->addWidget(photos);

    // What grows here.
    QVBoxLayout* plantingsColumn = nullptr;
    auto* plantings = plantCard(body, plantingsColumn);
    plantings->setObjectName(QStringLiteral("plotPlantingsCard"));
    plantingsColumn->addWidget(new SectionTitle(t.plantsPlotPlantings(), plantings));
    m_noPlantings = styledLabel(t.plantsNoPlantsInPlot(), TypeRole::bodyMedium, plantings, s.outline);
    m_noPlantings->setObjectName(QStringLiteral("noPlotPlantings"));
    plantingsColumn->addWidget(m_noPlantings);
    m_plantingRows = new QVBoxLayout;
    m_plantingRows->setSpacing(spacing::xs);
    plantingsColumn->addLayout(m_plantingRows);
    column->addWidget(plantings);
    column->addStretch(1);

    m_states->addWidget(scroll);
    setBody(m_states);
}

std::optional<Zone> PlotDetailScreen::plot() const {
    const auto& state = m_container.read(allPlotsProvider);
    if (!state.hasValue())
        return std::nullopt;
    for (const Zone& z : state.value())
        if (z.id == m_plotId)
            return z;
    return std::nullopt;
}

void PlotDetailScreen::showPlot() {
    m_plot = plot();
    m_editName->setVisible(m_plot.has_value());
    m_menuButton->setVisible(m_plot.has_value());
    if (!m_plot) {
        setTitle(plantTexts().plantsPlotTitle());
        m_nameRow->hide();
        m_states->setCurrentIndex(0);
        return;
    }
    const Zone& z = *m_plot;
    setTitle(z.name);
    m_sizeCard->setVisible(!z.growingMedium || *z.growingMedium == GrowingMedium::soil);
    m_sizeText->setText(sizeText(z));
    m_removePin->setVisible(z.centerLat && z.centerLng);
    if (z.centerLat && z.centerLng) {
        const GeoPoint pin{*z.centerLat, *z.centerLng};
        if (m_map->pin() != std::optional<GeoPoint>(pin)) {
            if (!m_map->pin())
                m_map->setCamera(pin, 19);
            m_map->setPin(pin);
        }
    } else {
        m_map->setPin(std::nullopt);
    }
    showMapCentre();
    m_states->setCurrentIndex(1);
}

// Without a pin the map opens on the plot's place; a place without coordinates gets no map.
void PlotDetailScreen::showMapCentre() {
    if (!m_plot)
        return;
    const auto& t = plantTexts();
    if (m_plot->centerLat && m_plot->centerLng) {
        m_map->show();
        m_pinHint->setText(t.plantsPlotPinHint());
        return;
    }
    std::optional<GeoPoint> place;
    if (const auto& places = m_container.read(activePropertiesProvider); places.hasValue())
        for (const Property& p : places.value())
            if (p.id == m_plot->propertyId && p.latitude && p.longitude)
                place = GeoPoint{*p.latitude, *p.longitude};
    m_map->setVisible(place.has_value());
    m_pinHint->setText(place ? t.plantsPlotPinHint() : t.plantsPlotNoMap());
    if (place && m_map->center() != *place)
        m_map->setCamera(*place, 18);
}

void PlotDetailScreen::showPlantings() {
    while (QLayoutItem* item = m_plantingRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& state = m_container.read(plantingsForPlotProvider(m_plotId));
    const auto items = state.hasValue() ? state.value() : std::vector<PlantingListItem>{};
    int shown = 0;
    for (const PlantingListItem& item : items) {
        if (item.planting.status == PlantingStatus::archived)
            continue;
        const QString id = item.planting.id;
        const QString count =
            item.planting.quantity ? QString::number(*item.planting.quantity) + u' ' : QString();
        QPointer<PlotDetailScreen> self(this);
        auto* row = new CompactCard(
            QStringLiteral("eco"), false, count + item.displayName(),
            item.planting.status == PlantingStatus::planned ? plantTexts().plantsStatusPlanned() : QString(),
            [self, id] {
                if (self)
                    pushPage(self, new PlantDetailScreen(id, &self->m_container));
            });
        row->setObjectName(QStringLiteral("plotPlanting_") + id);
        m_plantingRows->addWidget(row);
        ++shown;
    }
    m_noPlantings->setVisible(shown == 0);
}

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
    const QString typed = m_nameField->text().trimmed();
    if (!typed.isEmpty() && typed != m_plot->name) {
        try {
            m_container.read(plotMutatorProvider)->rename(m_plotId, typed);
        } catch (...) {
            // Edit mode stays on with what was typed.
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
            return;
        }
    }
    m_nameRow->hide();
}

void PlotDetailScreen::deletePlot() {
    if (!m_plot)
        return;
    QPointer<PlotDetailScreen> self(this);
    if (deletePlotAfterAsking(this, m_container, *m_plot) && self && navigator())
        navigator()->pop();
}

void PlotDetailScreen::moveToAnotherPlace() {
    if (!m_plot)
        return;
    auto db = m_container.read(databaseProvider);
    const QString id = m_plotId;
    showMoveToLocationSheet(
        this, m_container, m_plot->propertyId, AppLocalizations::ofOrTemplate(this).moveItemPlot(),
        [db, id](const QString& target) { return PropertyTransferService(*db).movePlot(id, target); });
}

void PlotDetailScreen::setPin(const std::optional<std::pair<double, double>>& point) {
    if (!m_plot)
        return;
    try {
        m_container.read(plotMutatorProvider)
            ->setLocation(m_plotId, point ? std::optional<double>(point->first) : std::nullopt,
                          point ? std::optional<double>(point->second) : std::nullopt);
    } catch (...) {
        showSnackBarNow(SnackBarMessenger::root(), writeFailedText(std::current_exception()));
    }
}

} // namespace vd
