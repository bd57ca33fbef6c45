/*
 * Builds one form for recording a new planting and writes it through PlantsApi. Choices go
 * straight into m_form and the variety fields and are then redrawn by showForm, while most free
 * text stays in its widgets until save() collects it. Reads are asynchronous, so an answer about a
 * crop, variety or plot is checked against the current choice before it is used. save() first
 * settles a typed variety name if there is one, then writePlanting stores the planting, and both
 * report the end through endSave. saveForLeaving waits on that same report when the page is about
 * to close with unsaved input.
 */
#include "features/plants/add_plant_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/crop_pickers.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_identification.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/catalogue/dedupe_dialogs.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/icons.h"
#include "shared/location/gps_field.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/unsaved_input.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// Follows the crop catalogue as a stream, so a change in the stored crops reaches those who listen
// without a new request. The service is watched, not read, so a replaced service starts a new
// stream.
const StreamProvider<std::vector<Crop>> allCropsProvider(QStringLiteral("allCropsProvider"), [](Ref& ref) {
    return ref.watch(faceProvider<PlantsApi>())->watchCrops();
});

namespace {

// The tile starts without text: setTile fills it each time the form is redrawn. The layout
// direction is copied from the parent so that icon and text follow right-to-left languages.
QPushButton* pickerTile(const QString& name, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(56);
    tile->setLayoutDirection(parent->layoutDirection());
    setStyleRole(tile, StyleRole::tile);
    return tile;
}

// Title and subtitle share the one text a button has, split by a line break. With an empty
// subtitle the break is left out too, so the tile does not show a blank second line.
void setTile(QPushButton* tile, const QString& title, const QString& subtitle) {
    tile->setText(buttonText(subtitle.isEmpty() ? title : title + u'\n' + subtitle));
}

// The latest day the start and transplant pickers offer. On both 3 March 2025 and 31 December 2025
// it is 1 January 2026, so the span ahead shrinks as the year goes on.
QDate nextNewYear() {
    return QDate(propertyNow().date().year() + 1, 1, 1);
}

// The hint and the planned status follow the property's calendar, the one the dates are picked in.
bool isAfterPropertyToday(const QDateTime& date) {
    // Strictly later: a planting dated today is not in the future, one dated tomorrow is. Only the
    // days are compared, so the time of day plays no part.
    return date.date() > propertyNow().date();
}

} // namespace

// Fills m_form from the options before any widget is built, because buildUi reads the growing
// conditions and the coordinates from it. The container is the one passed in, or else the current
// one, so one of the two must exist.
AddPlantScreen::AddPlantScreen(AddPlantOptions options, ProviderContainer* container, QWidget* parent)
    : Page(plantTexts().plantsAddTitle(), parent)
    , m_options(std::move(options))
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("addPlantScreen"));
    // Both dates start as today on the property's calendar, so a form left untouched records
    // something started today.
    m_form.startedDate = dateOnly(propertyNow());
    m_form.inoculatedDate = dateOnly(propertyNow());
    m_form.plotIds = m_options.initialPlotIds;
    m_form.fromNativeSuggestion = m_options.fromNativeSuggestion;
    if (m_options.initialCrop) {
        m_form.crop = *m_options.initialCrop;
        m_variety = m_options.initialVariety;
        readLastRating();
    }
    // The widgets must exist before the listeners below and the first showForm, since these write
    // to them through plain pointers.
    buildUi();
    m_subscriptions.push_back(m_container.listen(allPlotsProvider, [this](const auto&) { showPlots(); }));
    m_subscriptions.push_back(
        m_container.listen(activeSeasonModelProvider, [this](const auto&) { showForm(); }));
    // The callback is empty because nothing on the form shows the crop list. The subscription
    // keeps the provider in use, so that pickCropFromSheet, which reads the current state without
    // waiting, can find the crops there.
    m_subscriptions.push_back(m_container.listen(allCropsProvider, [](const auto&) {}));
    if (m_options.initialCrop && !m_options.initialVariety)
        autoPickDefaultVariety();
    // Called directly because showPlots returns before its own redraw while the plots have no
    // value yet. Without this line the form would stay unfilled until they arrive.
    showForm();
    showPlots();
    // A planting typed and not saved is asked about before the page or the window closes.
    trackUnsavedInput(this, [this] { return saveForLeaving(); });
}

AddPlantScreen::~AddPlantScreen() = default;

// Keeps the result before sending the signal. saveForLeaving finds a result that came during its
// call to save() in m_saveEnded, and waits for the signal for one that comes later, so each end of
// a save on a living page has to pass through here.
void AddPlantScreen::endSave(bool stored) {
    m_saveEnded = stored;
    Q_EMIT saveEnded(stored);
}

// Answers true only when the planting was stored, which lets the page close; false keeps it open.
// A save already running is not started again: its result is awaited instead.
QCoro::Task<bool> AddPlantScreen::saveForLeaving() {
    QPointer<AddPlantScreen> self(this);
    const bool running = m_saving;
    // Clears the result of an earlier attempt. Otherwise a refusal from the last press of Save
    // would be taken for the answer to this one.
    m_saveEnded.reset();
    if (m_form.crop.id.isEmpty()) {
        // Nothing can be stored without a crop: the form stays to choose one.
        showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsPickCrop());
        co_return false;
    }
    if (!running)
        save();
    // A refusal ends at once; a write answers later.
    if (m_saveEnded)
        co_return *m_saveEnded;
    const bool stored = co_await qCoro(this, &AddPlantScreen::saveEnded);
    // The page can be gone once the wait is over, so the local result and the guarded pointer are
    // used here and no member is touched.
    co_return self ? stored : false;
}

// Runs once and creates the widgets of all sections, also those that do not fit the current
// choice. showForm decides later what is visible, so handlers change m_form and redraw instead of
// adding or removing widgets.
void AddPlantScreen::buildUi() {
    const auto& t = plantTexts();
    const auto& s = activeColorScheme();
    m_saveButton = addSaveAction(this, [this] { save(); });
    setDisabledReason(m_saveButton, plantTexts().plantsPickCrop());

    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingForm(this, column, 760);
    QWidget* body = column->parentWidget();

    // Crop.
    column->addWidget(new SectionTitle(t.plantsSectionCrop(), body));
    m_identifyButton = outlinedButton(t.plantsIdentifyPhoto(), body, QStringLiteral("local_florist"));
    m_identifyButton->setObjectName(QStringLiteral("identifyButton"));
    m_identifyButton->setMinimumHeight(40);
    // A crop recognised from a photo takes the same path as one picked by hand, so chooseCrop
    // clears the old variety in both cases.
    m_identification =
        new PlantIdentification(this, m_container, [this](const Crop& crop) { chooseCrop(crop); });
    connect(m_identifyButton, &QPushButton::clicked, this, [this] {
        // Disabled until the identification reports that it has finished, so a second press cannot
        // start another one beside it.
        m_identifyButton->setEnabled(false);
        m_identification->start();
    });
    connect(m_identification, &PlantIdentification::finished, this,
            [this] { m_identifyButton->setEnabled(true); });
    auto* identifyRow = new QHBoxLayout;
    identifyRow->addWidget(m_identifyButton);
    identifyRow->addStretch(1);
    column->addLayout(identifyRow);
    m_cropTile = pickerTile(QStringLiteral("cropTile"), body);
    m_cropTile->setIcon(Icons::icon(QStringLiteral("eco"), 22, s.primary));
    connect(m_cropTile, &QPushButton::clicked, this, &AddPlantScreen::pickCropFromSheet);
    column->addWidget(m_cropTile);

    // Variety.
    QVBoxLayout* variety = nullptr;
    m_varietyBox = columnBox(body, variety);
    variety->addWidget(new SectionTitle(t.plantsSectionVariety(), m_varietyBox));
    m_varietyTile = pickerTile(QStringLiteral("varietyTile"), m_varietyBox);
    connect(m_varietyTile, &QPushButton::clicked, this, &AddPlantScreen::pickVarietyFromSheet);
    variety->addWidget(m_varietyTile);
    m_detailsView = new NewVarietyDetailsView(m_details, m_varietyBox);
    variety->addWidget(m_detailsView);
    m_lastTime = styledLabel({}, TypeRole::bodySmall, m_varietyBox, s.outline);
    m_lastTime->setObjectName(QStringLiteral("lastTimeLine"));
    variety->addWidget(m_lastTime);
    column->addWidget(m_varietyBox);

    // Mushrooms.
    QVBoxLayout* mushroom = nullptr;
    m_mushroomBox = columnBox(body, mushroom);
    mushroom->addWidget(new SectionTitle(t.plantsSectionCultivation(), m_mushroomBox));
    m_mushroomMethod = new ChoiceDropDown(m_mushroomBox);
    m_mushroomMethod->setObjectName(QStringLiteral("mushroomMethod"));
    for (const auto& [method, label] : mushroomMethodChoices())
        m_mushroomMethod->addItem(label, enumIndex(method));
    // activated is sent only when the user picks an entry, not when setCurrentIndex is called.
    // showForm sets the index on every redraw, so with currentIndexChanged this handler and
    // showForm could call each other. The other drop-downs here rely on the same difference.
    connect(m_mushroomMethod, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The enum value travels in the item's data, not in its position, so the entries can be
        // reordered without changing what is stored.
        m_form.mushroomMethod = static_cast<MushroomMethod>(m_mushroomMethod->itemData(i).toInt());
        showForm();
    });
    mushroom->addWidget(m_mushroomMethod);
    m_mushroomGuide = styledLabel({}, TypeRole::bodySmall, m_mushroomBox, s.outline);
    m_mushroomGuide->setWordWrap(true);
    mushroom->addWidget(m_mushroomGuide);
    mushroom->addWidget(new SectionTitle(t.plantsSectionSubstrate(), m_mushroomBox));
    m_substrate = new QLineEdit(m_mushroomBox);
    m_substrate->setObjectName(QStringLiteral("substrate"));
    m_substrate->setPlaceholderText(t.plantsSubstrateHint());
    mushroom->addWidget(m_substrate);
    mushroom->addWidget(new SectionTitle(t.plantsSectionInoculated(), m_mushroomBox));
    m_inoculatedButton = outlinedButton({}, m_mushroomBox, QStringLiteral("calendar_today"));
    m_inoculatedButton->setObjectName(QStringLiteral("inoculatedDateButton"));
    connect(m_inoculatedButton, &QPushButton::clicked, this, [this] {
        QPointer<AddPlantScreen> self(this);
        // Inoculation may be dated up to 365 days after today on the property's calendar, a moving
        // limit, unlike the start date, which ends at the next New Year.
        const auto picked = pickDate(window(), m_form.inoculatedDate.date(), kEarliestPlantingDate,
                                     propertyNow().addDays(365).date());
        // The picker returns only after the user has answered, and the page may have been closed
        // by then. The pointer is therefore tested before m_form is touched; a cancelled picker
        // leaves the date as it was.
        if (!self || !picked)
            return;
        m_form.inoculatedDate = dateOnly(*picked);
        showForm();
    });
    mushroom->addWidget(m_inoculatedButton, 0, Qt::AlignLeading);
    column->addWidget(m_mushroomBox);

    // Called once for the mushroom section and once for the start section. Both drop-downs edit
    // the same m_form.precision and are kept in m_precisions, so showForm can set them alike
    // whichever one was used.
    auto precisionField = [&](QWidget* parent) {
        auto* combo = new ChoiceDropDown(parent);
        combo->setObjectName(QStringLiteral("precisionCombo"));
        for (const auto& [p, label] : datePrecisionChoices())
            combo->addItem(label, enumIndex(p));
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo](int i) {
            m_form.precision = static_cast<DatePrecision>(combo->itemData(i).toInt());
            showForm();
        });
        m_precisions.push_back(combo);
        return labelledField(t.plantsPrecisionLabel(), combo, parent);
    };
    mushroom->addWidget(precisionField(m_mushroomBox));

    // Start.
    QVBoxLayout* start = nullptr;
    m_startBox = columnBox(body, start);
    start->addWidget(new SectionTitle(t.plantsSectionHow(), m_startBox));
    m_method = new ChoiceDropDown(m_startBox);
    m_method->setObjectName(QStringLiteral("methodCombo"));
    for (StartedMethod method : enumValues<StartedMethod>())
        m_method->addItem(startedMethodChoiceLabel(method), enumIndex(method));
    connect(m_method, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { chooseMethod(static_cast<StartedMethod>(m_method->itemData(i).toInt())); });
    start->addWidget(m_method);

    QVBoxLayout* placement = nullptr;
    m_placementBox = columnBox(m_startBox, placement);
    placement->addWidget(new SectionTitle(t.plantsPlacement(), m_placementBox));
    auto* question = new QHBoxLayout;
    auto* questionText = styledLabel(t.plantsPlacementQuestion(), TypeRole::bodyMedium, m_placementBox);
    questionText->setWordWrap(true);
    question->addWidget(questionText, 1);
    auto* info = new QToolButton(m_placementBox);
    info->setObjectName(QStringLiteral("nurseryInfoButton"));
    info->setIcon(Icons::icon(QStringLiteral("info"), 20, s.outline));
    info->setToolTip(t.plantsNurseryTooltip());
    info->setAutoRaise(true);
    connect(info, &QToolButton::clicked, this, [this] {
        m_showNurseryInfo = !m_showNurseryInfo;
        showForm();
    });
    question->addWidget(info);
    placement->addLayout(question);
    m_nurseryInfo = styledLabel(t.plantsNurseryInfo(), TypeRole::bodySmall, m_placementBox, s.outline);
    m_nurseryInfo->setWordWrap(true);
    placement->addWidget(m_nurseryInfo);
    m_placement = new QButtonGroup(this);
    auto* now = new QRadioButton(t.plantsPlantNow(), m_placementBox);
    now->setObjectName(QStringLiteral("plantNowRadio"));
    auto* nursery = new QRadioButton(t.plantsAddToNursery(), m_placementBox);
    nursery->setObjectName(QStringLiteral("nurseryRadio"));
    // The ids carry the meaning: 0 plants now and 1 goes to the nursery. The click handler below
    // and showForm both depend on these numbers.
    m_placement->addButton(now, 0);
    m_placement->addButton(nursery, 1);
    // idClicked follows the user's click and not setChecked, so showForm can mark the right button
    // without coming back here.
    connect(m_placement, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.addToNursery = id == 1;
        showForm();
    });
    placement->addWidget(now);
    placement->addWidget(nursery);
    start->addWidget(m_placementBox);

    // Growing conditions.
    auto* conditionsCard = new QFrame(m_startBox);
    conditionsCard->setObjectName(QStringLiteral("conditionsCard"));
    setOutlineRole(conditionsCard, OutlineRole::variant);
    auto* conditionsColumn = new QVBoxLayout(conditionsCard);
    conditionsColumn->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    m_conditionsHeader = new QToolButton(conditionsCard);
    m_conditionsHeader->setObjectName(QStringLiteral("conditionsHeader"));
    m_conditionsHeader->setCheckable(true);
    m_conditionsHeader->setAutoRaise(true);
    m_conditionsHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_conditionsHeader->setIcon(Icons::icon(QStringLiteral("expand_more"), 20, s.outline));
    m_conditionsHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    conditionsColumn->addWidget(m_conditionsHeader);
    QVBoxLayout* conditions = nullptr;
    m_conditions = columnBox(conditionsCard, conditions);
    m_shelter = new ChoiceDropDown(m_conditions);
    m_shelter->setObjectName(QStringLiteral("shelterCombo"));
    conditions->addWidget(labelledField(QString(), m_shelter, m_conditions, &m_shelterLabel));
    connect(m_shelter, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The first entry is added without data, so its QVariant is invalid and stands for no
        // choice of one's own: the form then holds nullopt. The medium list below works the same
        // way.
        const QVariant v = m_shelter->itemData(i);
        m_form.growEnvironment = v.isValid()
                                     ? std::optional<GrowEnvironment>(static_cast<GrowEnvironment>(v.toInt()))
                                     : std::nullopt;
        showForm();
    });
    m_medium = new ChoiceDropDown(m_conditions);
    m_medium->setObjectName(QStringLiteral("mediumCombo"));
    conditions->addWidget(labelledField(t.plantsMediumLabel(), m_medium, m_conditions));
    connect(m_medium, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const QVariant v = m_medium->itemData(i);
        m_form.growingMedium =
            v.isValid() ? std::optional<GrowingMedium>(static_cast<GrowingMedium>(v.toInt())) : std::nullopt;
        showForm();
    });
    m_soillessNote = styledLabel(t.plantsSoillessNote(), TypeRole::bodySmall, m_conditions, s.outline);
    m_soillessNote->setWordWrap(true);
    conditions->addWidget(m_soillessNote);
    QVBoxLayout* hydro = nullptr;
    m_hydroBox = columnBox(m_conditions, hydro);
    m_hydroSystem = new ChoiceDropDown(m_hydroBox);
    m_hydroSystem->setObjectName(QStringLiteral("hydroSystem"));
    for (const auto& [system, label] :
         {std::pair{HydroSystem::deepWaterCulture, t.plantsHydroDeepWaterCulture()},
          std::pair{HydroSystem::kratky, t.plantsHydroKratky()},
          std::pair{HydroSystem::nft, t.plantsHydroNft()},
          std::pair{HydroSystem::ebbAndFlow, t.plantsHydroEbbAndFlow()},
          std::pair{HydroSystem::dripMedia, t.plantsHydroDripMedia()},
          std::pair{HydroSystem::wick, t.plantsHydroWick()},
          std::pair{HydroSystem::aeroponics, t.plantsHydroAeroponics()},
          std::pair{HydroSystem::aquaponics, t.plantsHydroAquaponics()}})
        m_hydroSystem->addItem(label, enumIndex(system));
    connect(m_hydroSystem, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // No redraw follows, because no other part of the form depends on the system; the
        // reservoir unit below is handled likewise.
        m_form.hydroSystem = static_cast<HydroSystem>(m_hydroSystem->itemData(i).toInt());
    });
    hydro->addWidget(labelledField(t.plantsHydroSystem(), m_hydroSystem, m_hydroBox));
    auto* reservoir = new QHBoxLayout;
    m_reservoir = new QLineEdit(m_hydroBox);
    m_reservoir->setObjectName(QStringLiteral("reservoirVolume"));
    reservoir->addWidget(labelledField(t.plantsReservoir(), m_reservoir, m_hydroBox), 1);
    m_reservoirUnit = new ChoiceDropDown(m_hydroBox);
    m_reservoirUnit->setObjectName(QStringLiteral("reservoirUnit"));
    m_reservoirUnit->addItem(t.plantsLiters(), enumIndex(HydroVolumeUnit::liters));
    m_reservoirUnit->addItem(t.plantsGallons(), enumIndex(HydroVolumeUnit::gallons));
    connect(m_reservoirUnit, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        m_form.reservoirVolumeUnit = static_cast<HydroVolumeUnit>(m_reservoirUnit->itemData(i).toInt());
    });
    reservoir->addWidget(m_reservoirUnit, 0, Qt::AlignBottom);
    hydro->addLayout(reservoir);
    conditions->addWidget(m_hydroBox);
    conditionsColumn->addWidget(m_conditions);
    connect(m_conditionsHeader, &QToolButton::toggled, m_conditions, &QWidget::setVisible);
    // The section starts open when the form already holds a shelter or a medium, so a value that
    // was set is not hidden behind the header.
    m_conditionsHeader->setChecked(m_form.growEnvironment || m_form.growingMedium);
    // Needed besides the connection above: toggled is sent only on a change, so setting an
    // unchecked button to unchecked sends nothing and the fields would stay visible under a closed
    // header.
    m_conditions->setVisible(m_conditionsHeader->isChecked());
    start->addWidget(conditionsCard);

    m_dateTitle = new SectionTitle(QString(), m_startBox);
    start->addWidget(m_dateTitle);
    m_dateButton = outlinedButton({}, m_startBox, QStringLiteral("calendar_today"));
    m_dateButton->setObjectName(QStringLiteral("startedDateButton"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        QPointer<AddPlantScreen> self(this);
        const auto picked =
            pickDate(window(), m_form.startedDate.date(), kEarliestPlantingDate, nextNewYear());
        // Goes through setStartedDate and not straight into the form, because a later start can
        // make the transplant date impossible.
        if (self && picked)
            setStartedDate(*picked);
    });
    start->addWidget(m_dateButton, 0, Qt::AlignLeading);
    start->addWidget(precisionField(m_startBox));
    m_futureHint = styledLabel(t.plantsFutureHint(), TypeRole::bodySmall, m_startBox, s.secondary);
    m_futureHint->setObjectName(QStringLiteral("futureHint"));
    QFont italic = m_futureHint->font();
    italic.setItalic(true);
    m_futureHint->setFont(italic);
    m_futureHint->setWordWrap(true);
    start->addWidget(m_futureHint);
    QVBoxLayout* transplant = nullptr;
    m_transplantBox = columnBox(m_startBox, transplant);
    transplant->addWidget(new SectionTitle(t.plantsSectionTransplanted(), m_transplantBox));
    m_transplantButton = outlinedButton({}, m_transplantBox, QStringLiteral("swap_horiz"));
    m_transplantButton->setObjectName(QStringLiteral("transplantedDateButton"));
    connect(m_transplantButton, &QPushButton::clicked, this, [this] {
        QPointer<AddPlantScreen> self(this);
        const QDate initial =
            (m_form.transplantedDate ? *m_form.transplantedDate : m_form.startedDate).date();
        // The start date is the earliest day offered, so a planting cannot be transplanted before
        // it was started. Without a transplant date yet, the picker opens on the start date.
        const auto picked = pickDate(window(), initial, m_form.startedDate.date(), nextNewYear());
        if (!self || !picked)
            return;
        m_form.transplantedDate = dateOnly(*picked);
        showForm();
    });
    transplant->addWidget(m_transplantButton, 0, Qt::AlignLeading);
    start->addWidget(m_transplantBox);
    m_nurseryNote = new QFrame(m_startBox);
    m_nurseryNote->setObjectName(QStringLiteral("nurseryNote"));
    setSurfaceRole(m_nurseryNote, SurfaceRole::secondaryContainer, radius::small);
    auto* noteRow = new QHBoxLayout(m_nurseryNote);
    noteRow->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    noteRow->addWidget(Icons::label(QStringLiteral("eco"), 20, s.onSecondaryContainer, m_nurseryNote));
    auto* noteText =
        styledLabel(t.plantsNurseryNote(), TypeRole::bodyMedium, m_nurseryNote, s.onSecondaryContainer);
    noteText->setWordWrap(true);
    noteRow->addWidget(noteText, 1);
    start->addWidget(m_nurseryNote);
    column->addWidget(m_startBox);

    // Quantity.
    m_quantity = new QLineEdit(body);
    m_quantity->setObjectName(QStringLiteral("quantityField"));
    m_quantity->setPlaceholderText(t.plantsQuantityHint());
    // The hint only asks on-screen keyboards for digits; it does not restrict what can be typed or
    // pasted. The text is therefore still checked when saving.
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(labelledField(QString(), m_quantity, body, &m_quantityLabel));

    // Plots.
    QVBoxLayout* plots = nullptr;
    m_plotsBox = columnBox(body, plots);
    plots->addWidget(new SectionTitle(t.plantsPlotsTitle(), m_plotsBox));
    m_plotTile = pickerTile(QStringLiteral("plotTile"), m_plotsBox);
    m_plotTile->setIcon(Icons::icon(QStringLiteral("yard"), 22, s.primary));
    connect(m_plotTile, &QPushButton::clicked, this, &AddPlantScreen::pickPlots);
    plots->addWidget(m_plotTile);
    QVBoxLayout* row = nullptr;
    m_rowBox = columnBox(m_plotsBox, row);
    m_row = new QLineEdit(m_rowBox);
    m_row->setObjectName(QStringLiteral("rowField"));
    connect(m_row, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An emptied field is stored as no row at all, not as a row with an empty name.
        // textChanged also catches a row filled in by the completer, which textEdited would not
        // cover in full.
        m_form.rowLabel = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    });
    row->addWidget(labelledField(t.plantsRowInPlot(), m_row, m_rowBox));
    plots->addWidget(m_rowBox);
    column->addWidget(m_plotsBox);

    // Place and notes.
    m_location = new QLineEdit(body);
    m_location->setObjectName(QStringLiteral("locationField"));
    m_location->setPlaceholderText(t.plantsLocationHint());
    column->addWidget(labelledField(t.plantsLocationTextOptional(), m_location, body));
    // The planting's pin; the form holds the pair and hands every change back to the field.
    auto* gps = new GpsField(
        m_form.latitude, m_form.longitude,
        [this](std::optional<double> lat, std::optional<double> lon) {
            m_form.latitude = lat;
            m_form.longitude = lon;
            // The field is looked up by name because this callback is passed to the constructor,
            // before the gps pointer has its value.
            if (auto* field = findChild<GpsField*>(QStringLiteral("gpsField")))
                field->setPoint(lat, lon);
        },
        body);
    gps->setObjectName(QStringLiteral("gpsField"));
    column->addWidget(gps);
    m_notes = new QPlainTextEdit(body);
    m_notes->setObjectName(QStringLiteral("notesField"));
    // Room for about three lines in the current font plus 16 pixels for the frame and margins;
    // longer notes scroll.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(labelledField(t.plantsNotesOptional(), m_notes, body));
    column->addStretch(1);
    setBody(scroll);
}

// Redraws the form from m_form and the variety fields and can be called any number of times. It
// leaves the text in the line edits and the notes alone, so what was typed survives a redraw
// caused by a late answer or a new plot list. New state that affects the view should be shown here
// and not in the handlers.
void AddPlantScreen::showForm() {
    const auto& t = plantTexts();
    const bool hasCrop = !m_form.crop.id.isEmpty();
    const bool mushroom = hasCrop && m_form.isMushroom();
    const bool hasPlots = !m_form.plotIds.isEmpty();
    showSaveButton();
    setTile(m_cropTile, hasCrop ? m_form.crop.name : t.plantsPickCrop(),
            hasCrop ? plantUseLabel(m_form.crop.plantUse) : t.plantsTapToChoose());

    m_varietyBox->setVisible(hasCrop);
    // A catalogue variety comes first, then a typed name, then the prompt to pick one. Only a
    // catalogue variety can have a Latin name as its second line.
    setTile(m_varietyTile, m_variety ? m_variety->name : m_newVarietyName.value_or(t.plantsPickVariety()),
            m_variety ? m_variety->latinName.value_or(QString()) : QString());
    m_detailsView->setVisible(hasCrop && m_newVarietyName && !m_newVarietyName->isEmpty());
    // The rating belongs to a variety, so without one the line is hidden even if a rating were
    // still held.
    const auto last = hasCrop && m_variety ? m_lastRating : std::nullopt;
    m_lastTime->setVisible(last.has_value());
    if (last)
        m_lastTime->setText(t.plantsLastTime(ratingPastLabel(*last)));

    m_mushroomBox->setVisible(mushroom);
    m_mushroomMethod->setCurrentIndex(m_mushroomMethod->findData(enumIndex(m_form.mushroomMethod)));
    m_mushroomGuide->setText(m_form.mushroomMethod == MushroomMethod::log           ? t.plantsLogsGuide()
                             : m_form.mushroomMethod == MushroomMethod::blockBucket ? t.plantsBlockGuide()
                                                                                    : t.plantsBedGuide());
    m_inoculatedButton->setText(datePrecisionText(m_form.inoculatedDate, m_form.precision));
    // Brings both precision fields to the same value, including the one in the hidden section, so
    // switching between a mushroom and another crop does not show an old setting.
    for (auto* p : m_precisions)
        p->setCurrentIndex(p->findData(enumIndex(m_form.precision)));

    m_startBox->setVisible(!mushroom);
    m_method->setCurrentIndex(m_method->findData(enumIndex(m_form.method)));
    const bool notDirect = m_form.method != StartedMethod::directSow;
    m_placementBox->setVisible(notDirect);
    m_nurseryInfo->setVisible(m_showNurseryInfo);
    if (auto* b = m_placement->button(m_form.addToNursery ? 1 : 0))
        b->setChecked(true);

    // Growing conditions.
    QStringList summary;
    if (m_form.growEnvironment)
        summary << growEnvironmentLabel(*m_form.growEnvironment);
    if (m_form.growingMedium)
        summary << growingMediumLabel(*m_form.growingMedium);
    m_conditionsHeader->setText(
        t.plantsGrowingConditions() + u'\n' +
        (summary.isEmpty() ? t.plantsSameAsPlot() : summary.join(QStringLiteral(" \u00B7 "))));
    m_shelterLabel->setText(m_form.addToNursery ? t.plantsStartEnvironment() : t.plantsShelterLabel());
    const auto& model = m_container.read(activeSeasonModelProvider);
    // While the season is loading or has failed without a value, nullopt is passed on and
    // shelterChoices decides what to offer without one. The listener set in the constructor
    // redraws the form when the season arrives.
    const auto season = model.hasValue() && !model.isLoading() ? model.value() : std::nullopt;
    // Refilled on every redraw, because the first label depends on whether a plot is chosen and
    // the entries depend on the season.
    m_shelter->clear();
    m_shelter->addItem(hasPlots ? t.plantsInheritFromPlot() : t.plantsShelterNoneNoPlot());
    for (GrowEnvironment env : shelterChoices(season))
        m_shelter->addItem(growEnvironmentLabel(env), enumIndex(env));
    // findData gives -1 for a shelter that is not among the entries, and max turns that into 0,
    // the first entry. An index of -1 would leave the field blank. m_form itself is not changed by
    // this.
    m_shelter->setCurrentIndex(
        m_form.growEnvironment ? std::max(0, m_shelter->findData(enumIndex(*m_form.growEnvironment))) : 0);
    m_medium->clear();
    m_medium->addItem(hasPlots ? t.plantsInheritFromPlot() : t.plantsMediumSoilDefault());
    for (GrowingMedium m :
         {GrowingMedium::hydroponic, GrowingMedium::aquaponic, GrowingMedium::otherSoilless})
        m_medium->addItem(growingMediumLabel(m), enumIndex(m));
    m_medium->setCurrentIndex(
        m_form.growingMedium ? std::max(0, m_medium->findData(enumIndex(*m_form.growingMedium))) : 0);
    m_soillessNote->setVisible(m_form.growingMedium == GrowingMedium::otherSoilless);
    // Hydroponic and aquaponic growing both show the system and reservoir fields; the other
    // soilless medium gets only the note above.
    m_hydroBox->setVisible(m_form.growingMedium == GrowingMedium::hydroponic ||
                           m_form.growingMedium == GrowingMedium::aquaponic);

    m_dateTitle->setText(
        (m_form.method == StartedMethod::transplant ? t.plantsSectionSownIndoors() : t.plantsSectionStarted())
            .toUpper());
    m_dateButton->setText(datePrecisionText(m_form.startedDate, m_form.precision));
    m_futureHint->setVisible(isAfterPropertyToday(m_form.startedDate));
    // Shown only for a start that is already in its place. Purchased plants show it at once, since
    // that method turns the nursery off; cuttings show it after the user switches to planting now.
    m_transplantBox->setVisible(notDirect && !m_form.addToNursery);
    m_transplantButton->setText(m_form.transplantedDate ? DateFormats::yMMMd(*m_form.transplantedDate)
                                                        : t.plantsSetDate());
    m_nurseryNote->setVisible(m_form.addToNursery);

    if (mushroom)
        m_quantityLabel->setText(m_form.mushroomMethod == MushroomMethod::log ? t.plantsQuantityLogs()
                                 : m_form.mushroomMethod == MushroomMethod::blockBucket
                                     ? t.plantsQuantityBlocks()
                                     : t.plantsQuantityBeds());
    else
        m_quantityLabel->setText(m_form.addToNursery ? t.plantsHowManyStarted() : t.plantsQuantityOptional());

    // Plots are offered for crops that are not perennial and are planted out now; a nursery batch
    // has no plot question. This only hides the box and leaves the chosen ids in the form.
    m_plotsBox->setVisible(hasCrop && !m_form.crop.isPerennial && !m_form.addToNursery);
    m_rowBox->setVisible(hasPlots);
}

// Runs when the plot list changes and after a new choice of plots. It ends with showForm because
// having a plot changes other parts too: the row field and the first entries of the shelter and
// medium lists.
void AddPlantScreen::showPlots() {
    const auto& t = plantTexts();
    const auto& state = m_container.read(allPlotsProvider);
    // Hidden while nothing has loaded and also after an error, even if an older list is still
    // held.
    m_plotTile->setVisible(state.hasValue() && !state.hasError());
    if (!state.hasValue())
        return;
    const auto& plots = state.value();
    // Names follow the order of the plot list, not the order of choosing. With two of five plots
    // chosen, the title joins the two names and the subtitle is given 2 and 5.
    QStringList names;
    for (const Zone& z : plots)
        if (m_form.plotIds.contains(z.id))
            names << z.name;
    setTile(m_plotTile, m_form.plotIds.isEmpty() ? t.plantsPickPlots() : names.join(QStringLiteral(", ")),
            plots.empty() ? t.plantsNoPlotsYet()
                          : t.plantsPlotsSelected(QString::number(m_form.plotIds.size()),
                                                  QString::number(plots.size())));
    readSavedRows();
    showForm();
}

std::shared_ptr<PlantsApi> AddPlantScreen::plants() const {
    return m_container.read(faceProvider<PlantsApi>());
}

void AddPlantScreen::showSaveButton() {
    const bool hasCrop = !m_form.crop.id.isEmpty();
    // While a write runs the button says nothing when pressed: it is not a crop that is missing.
    setDisabledReason(m_saveButton, hasCrop || m_saving ? QString() : plantTexts().plantsPickCrop());
    // The button also waits while the default variety is being read. showForm and setSaving both
    // end up here, so the state is worked out in one place and neither can enable the button
    // against the other.
    m_saveButton->setEnabled(hasCrop && !m_saving && !m_pickingDefaultVariety);
}

void AddPlantScreen::setSaving(bool saving) {
    m_saving = saving;
    showSaveButton();
}

// Fetches the row names used before as suggestions for the row field. Only the first chosen plot
// is asked, so with several plots the others add no suggestions.
void AddPlantScreen::readSavedRows() {
    if (m_form.plotIds.isEmpty())
        return;
    const QString plotId = m_form.plotIds.front();
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->savedRows(plotId),
        [this, plotId](const QStringList& rows) {
            // The choice of plots may have changed while the answer was on its way, and then it is
            // dropped. value(0) also works on an emptied list, where front() must not be called.
            if (m_form.plotIds.value(0) != plotId)
                return;
            // The line edit is the parent, and Qt deletes a completer owned by its line edit when
            // a new one is set, so repeated calls do not pile up.
            auto* completer = new QCompleter(rows, m_row);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            m_row->setCompleter(completer);
        },
        // Only the suggestions are missing; the row is typed as before.
        [](const Failure&) {});
}

// Does not redraw by itself: the callers follow with showForm, and the answer brings another one.
void AddPlantScreen::readLastRating() {
    // Cleared before the question is asked, so the line for the previous variety cannot stand
    // beside the new one while the answer is pending.
    m_lastRating.reset();
    if (m_form.crop.id.isEmpty() || !m_variety)
        return;
    const QString varietyId = m_variety->id;
    whenAnswered(
        this, plants()->lastRating(varietyId),
        [this, varietyId](std::optional<PerformanceRating> last) {
            // If A is picked and then B, the answer for A may still arrive; it is ignored because
            // the current variety is B.
            if (!m_variety || m_variety->id != varietyId)
                return;
            m_lastRating = last;
            showForm();
        },
        // A hint only: without it the line stays hidden.
        [](const Failure&) {});
}

// A variety belongs to one crop, so the chosen one, a typed name and the rating all go when the
// crop changes, also when the same crop is picked again. The default variety is not looked up
// here; that happens only for a crop given at opening.
void AddPlantScreen::chooseCrop(const Crop& crop) {
    m_form.crop = crop;
    m_variety.reset();
    m_newVarietyName.reset();
    m_lastRating.reset();
    showForm();
}

void AddPlantScreen::chooseVariety(const std::optional<Variety>& variety,
                                   const std::optional<QString>& newName) {
    m_variety = variety;
    // At most one of the two is set: a catalogue variety wins and drops the typed name. save()
    // relies on this to tell a known variety from one that may have to be created.
    m_newVarietyName = variety ? std::nullopt : newName;
    m_details.name = m_newVarietyName.value_or(QString());
    readLastRating();
    showForm();
}

// Each method brings its usual placement: transplants, divisions and cuttings go to the nursery,
// the others straight to their place. This overwrites an earlier choice of the radio buttons, but
// the user can change it afterwards.
void AddPlantScreen::chooseMethod(StartedMethod method) {
    m_form.method = method;
    switch (method) {
    case StartedMethod::directSow:
        m_form.addToNursery = false;
        // Direct sowing hides the transplant field, so a date set earlier is removed; otherwise it
        // would be saved without being seen.
        m_form.transplantedDate.reset();
        break;
    case StartedMethod::transplant:
    case StartedMethod::division:
    case StartedMethod::cutting:
        m_form.addToNursery = true;
        break;
    case StartedMethod::purchased:
    case StartedMethod::bareRoot:
        m_form.addToNursery = false;
        break;
    }
    showForm();
}

void AddPlantScreen::setStartedDate(const QDate& date) {
    m_form.startedDate = dateOnly(date);
    // Keeps the transplant date from lying before the start. With a transplant on 10 May, moving
    // the start to 12 May removes it, while a start on 10 May keeps it, since the same day is
    // allowed.
    if (m_form.transplantedDate && m_form.transplantedDate->date() < date)
        m_form.transplantedDate.reset();
    showForm();
}

void AddPlantScreen::setPlots(const QStringList& plotIds) {
    m_form.plotIds = plotIds;
    showPlots();
}

// Used for a crop passed in without a variety. A choice the user makes while the read runs is
// kept, and a crop without a default variety simply stays without one.
void AddPlantScreen::autoPickDefaultVariety() {
    const QString cropId = m_form.crop.id;
    // Save waits for the answer, so the planting gets the variety the form shows.
    m_pickingDefaultVariety = true;
    showSaveButton();
    whenAnswered(
        this, plants()->defaultVariety(cropId),
        [this, cropId](std::optional<Variety> variety) {
            // Cleared on success and on failure alike, and before showForm, which works out the
            // save button from it. If one path left it set, the button would stay disabled.
            m_pickingDefaultVariety = false;
            // A choice made meanwhile stands.
            if (variety && m_form.crop.id == cropId && !m_variety && !m_newVarietyName) {
                m_variety = std::move(variety);
                readLastRating();
            }
            showForm();
        },
        [this](const Failure& failure) {
            m_pickingDefaultVariety = false;
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
            showForm();
        });
}

void AddPlantScreen::pickCropFromSheet() {
    const auto& state = m_container.read(allCropsProvider);
    // Only an error with nothing loaded stops here. If an earlier list is still held, the picker
    // opens with that one.
    if (state.hasError() && !state.hasValue()) {
        // An empty picker would offer "Add a new crop" over a catalogue that only failed to load.
        SnackBar bar;
        bar.text = readFailedText(state.errorPtr());
        bar.actionLabel = AppLocalizations::ofOrTemplate().rootRetry();
        bar.onAction = [container = &m_container] { container->invalidate(allCropsProvider); };
        showSnackBarNow(SnackBarMessenger::root(), bar);
        // The catalogue is read again at once, not only when Retry is pressed, so a later tap on
        // the tile may already find the crops.
        m_container.invalidate(allCropsProvider);
        return;
    }
    std::vector<Crop> crops = state.hasValue() ? state.value() : std::vector<Crop>{};
    const QString region = m_container.read(nameRegionProvider);
    // The list is sorted anew on each opening, using the current region together with the crop
    // names and their region tags.
    crops = sortCropsForCatalog<Crop>(
        std::move(crops), [](const Crop& c) { return c.name; }, region,
        [](const Crop& c) { return c.regionTags; });
    QPointer<AddPlantScreen> self(this);
    const auto chosen = pickCrop(window(), plants(), crops);
    if (self && chosen)
        chooseCrop(*chosen);
}

void AddPlantScreen::pickVarietyFromSheet() {
    // A second tap during the read is ignored; otherwise two answers would open two sheets.
    if (m_form.crop.id.isEmpty() || m_readingVarieties)
        return;
    m_readingVarieties = true;
    const QString cropId = m_form.crop.id;
    whenAnswered(
        this, plants()->varietiesOf(cropId),
        [this, cropId](const std::vector<Variety>& varieties) {
            // Reset before any return and before the sheet opens. If it stayed set after a change
            // of crop, the tile would no longer respond.
            m_readingVarieties = false;
            // The varieties belong to the crop that was asked about, so they are not offered once
            // another crop is chosen.
            if (m_form.crop.id != cropId)
                return;
            QPointer<AddPlantScreen> self(this);
            const auto pick = showVarietyPickerSheet(window(), varieties);
            if (self && pick)
                chooseVariety(pick->variety, pick->newName);
        },
        [this](const Failure& failure) {
            // A locked or damaged file: the form keeps what was typed.
            m_readingVarieties = false;
            showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
        });
}

void AddPlantScreen::pickPlots() {
    const auto& state = m_container.read(allPlotsProvider);
    if (!state.hasValue())
        return;
    if (state.value().empty()) {
        showSnackBarNow(SnackBarMessenger::root(), plantTexts().plantsNoPlotsSnack());
        return;
    }
    QPointer<AddPlantScreen> self(this);
    // The namespace is written out because this method has the same name and would hide the free
    // function. A cancelled dialog keeps the plots as they are, while an empty choice that was
    // confirmed clears them.
    const auto chosen = vd::pickPlots(window(), state.value(), m_form.plotIds, plantTexts().plantsDone());
    if (self && chosen)
        setPlots(*chosen);
}

// Returns without a report when there is no crop or a save is running, which is why saveForLeaving
// tests both before calling. Otherwise the save ends in endSave, either here at once or later in
// an answer.
void AddPlantScreen::save() {
    if (m_form.crop.id.isEmpty() || m_saving)
        return;
    const auto& t = plantTexts();
    // These fields are not connected to m_form, so it holds their text only from this point on.
    m_form.quantityText = m_quantity->text();
    m_form.locationText = m_location->text();
    m_form.notes = m_notes->toPlainText();
    m_form.substrate = m_substrate->text();
    m_form.reservoirVolumeText = m_reservoir->text();
    // Worked out at the moment of saving and not when the date is picked, so a form left open past
    // midnight is judged by the new day.
    m_form.future = isAfterPropertyToday(m_form.plantingDate());
    if (m_form.addToNursery) {
        bool ok = false;
        // The nursery needs a whole number of at least 1, with surrounding spaces allowed: "12"
        // passes, while an empty field, "0", "-3" and "2.5" are refused. The refusal comes before
        // m_saving is set, so the button needs no resetting.
        const qlonglong n = m_form.quantityText.trimmed().toLongLong(&ok);
        if (!ok || n < 1) {
            showSnackBarNow(SnackBarMessenger::root(), t.plantsNurseryCountNeeded());
            endSave(false);
            return;
        }
    }
    // A copy goes into the write, so a change to m_form while the name is being matched does not
    // alter it. The variety is set afresh below, because only m_variety and m_newVarietyName hold
    // the current choice.
    NewPlanting form = m_form;
    form.varietyId.reset();
    form.newVariety.reset();
    if (m_variety) {
        form.varietyId = m_variety->id;
    } else if (m_newVarietyName && !m_newVarietyName->trimmed().isEmpty()) {
        const QString name = m_newVarietyName->trimmed();
        // Set before the name is matched and not only before the write, so a second press during
        // the matching or the question cannot store the planting twice.
        setSaving(true);
        whenAnswered(
            this, plants()->matchTypedVariety(m_form.crop.id, name),
            [this, form, name](const TypedVarietyMatch& match) mutable {
                // A variety with the same name is used as it is, so typing a known name does not
                // create it a second time.
                form.varietyId = match.sameNameId;
                if (match.nearDuplicate) {
                    QPointer<AddPlantScreen> self(this);
                    const auto useExisting =
                        askVarietyDuplicate(window(), name, match.nearDuplicate->variety);
                    // The question may outlive the page. In that case nothing is written, and the
                    // members used below no longer exist.
                    if (!self)
                        return;
                    // Only a clear yes takes the existing variety; with any other answer the typed
                    // name stands.
                    if (useExisting == true)
                        form.varietyId = match.nearDuplicate->variety.id;
                }
                // A new variety is sent only when no id was found. Its name is set to the trimmed
                // text that was matched, so a stray space does not make it differ from the name
                // that was checked.
                if (!form.varietyId) {
                    form.newVariety = m_details;
                    form.newVariety->name = name;
                }
                writePlanting(form);
            },
            [this](const Failure& failure) {
                setSaving(false);
                showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure));
                endSave(false);
            });
        return;
    }
    setSaving(true);
    writePlanting(form);
}

// Expects m_saving to be set already and clears it on every answer. After a refusal or a failure
// the form stays open with its text, so the user can correct it and save again.
void AddPlantScreen::writePlanting(const NewPlanting& form) {
    whenAnswered(
        this, plants()->addPlanting(form),
        [this](const AddPlantingResult& result) {
            setSaving(false);
            const auto& t = plantTexts();
            // The service reports input it does not accept as an outcome and not as a failure. In
            // these three cases the code ends before the follow-up work below, and the input still
            // counts as unsaved.
            if (result.outcome == AddPlantingResult::Outcome::negativeQuantity) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsQuantityNegative());
                endSave(false);
                return;
            }
            if (result.outcome == AddPlantingResult::Outcome::notWholeQuantity) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsQuantityNotWhole());
                endSave(false);
                return;
            }
            if (result.outcome == AddPlantingResult::Outcome::needsNurseryCount) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsNurseryCountNeeded());
                endSave(false);
                return;
            }
            // Not awaited: each opens its own database handle and prints its own failures.
            if (!m_form.isMushroom() && !result.plantingId.isEmpty())
                (void)plants()->classifyNativeLater(result.plantingId);
            // The variety's zone range, looked up once keys allow it (a key store that does not
            // answer means no look-up this time).
            if (!result.varietyId.isEmpty())
                (void)plants()->fillVarietyZonesLater(result.varietyId);
            // Must come before the signals and the pop, or closing the page would ask about input
            // that has just been stored.
            markInputSaved(this);
            // A slot on either signal may close and delete this page, so the pointer is tested
            // after each of them before a member is used again.
            QPointer<AddPlantScreen> self(this);
            Q_EMIT saved(result.plantingId);
            if (!self)
                return;
            // Comes after saved, so those listening for the new planting have its id before a
            // waiting saveForLeaving is told that it may close.
            endSave(true);
            if (!self)
                return;
            // Pops only while this page is still on top. A listener may have opened another page
            // or already left this one, and a blind pop would then close the wrong page.
            if (Navigator* n = navigator(); n && n->top() == this)
                n->pop();
        },
        [this](const Failure& failure) {
            setSaving(false);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            endSave(false);
        });
}

} // namespace vd
