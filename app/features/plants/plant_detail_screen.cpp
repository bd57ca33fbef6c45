/*
 * Shows one planting as a scrolling page and sends the user's changes to the services. The widgets
 * are built once with empty values; each planting the provider delivers is copied into m_item, and
 * the show methods spread it over header, rows, settings and action buttons. Changes go the other
 * way: a handler calls a service and leaves m_item alone until the provider delivers again. If a
 * write fails, the controls are refilled from m_item. Since m_item is empty before the first
 * planting and after an error, code that reads it outside showPlanting tests it first.
 */
#include "features/plants/plant_detail_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/planning/public/planning_api.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/plants_api.h"
#include "data/services/succession/public/succession_crops.h"
#include "features/plants/care/plant_care_cards.h"
#include "features/plants/edit_plant_screen.h"
#include "features/plants/import/planting_calendar_card.h"
#include "features/plants/plant_climate_chips.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_history_cards.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/harvest_use_card.h"
#include "shared/icons.h"
#include "shared/map/slippy_map.h"
#include "shared/navigator.h"
#include "shared/photos/photo_gallery.h"
#include "shared/progress_ring.h"
#include "shared/properties/move_to_location_sheet.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/ui_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace vd {

namespace {

const QString kImporterMarker = QStringLiteral("[imported:perennials]");
const QString kPartSeparator = QStringLiteral("  \u00B7  ");

// Strips the import marker for display only; the stored notes keep it. Trimming comes after the
// removal, so "[imported:perennials] Needs shade" gives "Needs shade", and notes holding just the
// marker come out empty, which makes showPlanting hide the whole notes card.
QString displayedNotes(const std::optional<QString>& notes) {
    if (!notes)
        return {};
    QString text = *notes;
    text.remove(kImporterMarker);
    return text.trimmed();
}

// Compares the whole term without regard to case: "Introduced_Invasive" matches, while
// "introduced" alone does not. An unset term counts as not invasive.
bool isInvasiveTerm(const std::optional<QString>& establishment) {
    if (!establishment)
        return false;
    const QString term = establishment->toLower();
    return term == QLatin1String("invasive") || term == QLatin1String("introduced_invasive") ||
           term == QLatin1String("introduced and invasive");
}

QWidget* card(QWidget* parent, QVBoxLayout*& column) {
    return plantCard(parent, column);
}

QLabel* hint(const QString& text, QWidget* parent) {
    auto* label = styledLabel(text, TypeRole::bodySmall, parent, activeColorScheme().outline);
    label->setWordWrap(true);
    return label;
}

// A switch tile: the title over a muted subtitle the caller fills, the switch at the trailing edge.
QHBoxLayout* switchRow(const QString& title, const QString& name, QLabel*& subtitle, QCheckBox*& box,
                       QWidget* parent) {
    // The row is returned without a parent, so the caller has to add it to a layout. The label and
    // the check box already belong to the given parent, which must therefore be the widget that
    // layout sits on. Both are handed back through the reference parameters for the show methods
    // to fill later.
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(title, TypeRole::bodyLarge, parent));
    subtitle = styledLabel({}, TypeRole::bodySmall, parent, activeColorScheme().outline);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    box = new QCheckBox(parent);
    box->setObjectName(name);
    // The check box has no text of its own, so a screen reader would have nothing to announce
    // without this name.
    box->setAccessibleName(title);
    row->addWidget(box);
    return row;
}

} // namespace

// A null container means the current one. The widgets are built before the first subscription
// because the callbacks write straight into them. The season, profile and name region listeners
// can run while no planting is held, so they do nothing until m_item is set.
PlantDetailScreen::PlantDetailScreen(QString plantingId, ProviderContainer* container, QWidget* parent)
    : Page(plantTexts().plantsDetailTitle(), parent)
    , m_plantingId(std::move(plantingId))
    , m_container(container ? *container : *ProviderContainer::current()) {
    setObjectName(QStringLiteral("plantDetailScreen"));
    buildUi();
    m_subscriptions.push_back(m_container.listen(
        plantingByIdProvider(m_plantingId), [this](const auto& state) { showPlanting(state); }, true));
    m_subscriptions.push_back(m_container.listen(
        activePropertiesProvider,
        [this](const AsyncValue<std::vector<Property>>& places) {
            // Only with another place to move to; none counts while the list loads.
            m_moveButton->setVisible(places.hasValue() && places.value().size() > 1);
        },
        true));
    // Which shelters are offered depends on the season model, so the list is rebuilt when that
    // model changes, even if the planting stays the same.
    m_subscriptions.push_back(
        m_container.listen(activeSeasonModelProvider, [this](const auto&) { showShelterChoices(); }));
    // The winter chip follows the place's climate.
    m_subscriptions.push_back(m_container.listen(userProfileProvider, [this](const auto&) {
        if (m_item)
            showHeader(*m_item);
    }));
    m_subscriptions.push_back(m_container.listen(nameRegionProvider, [this](const auto&) {
        if (m_item) {
            showHeader(*m_item);
            // The succession text contains the crop's regional name, so it has to follow a change
            // of region along with the header.
            showSuccession(*m_item->crop);
        }
    }));
}

PlantDetailScreen::~PlantDetailScreen() = default;

// The order in which pages join the stack is relied on elsewhere: showPlanting switches by number,
// with 0 for loading, 1 for the message and 2 for the scrolled body. Adding a page in between
// means changing those numbers too.
void PlantDetailScreen::buildUi() {
    m_editButton = textButton(plantTexts().plantsDetailEdit(), this, QStringLiteral("edit"));
    m_editButton->setObjectName(QStringLiteral("editPlantButton"));
    // Hidden until a planting is shown, because the edit screen is opened with a copy of the item
    // held at the moment of the click.
    m_editButton->hide();
    connect(m_editButton, &QPushButton::clicked, this, [this] {
        if (m_item)
            pushPage(this, new EditPlantScreen(*m_item, &m_container));
    });
    addAction(m_editButton);

    m_states = new QStackedWidget(this);
    m_states->addWidget(loadingPane(m_states));
    m_message = stateMessage(m_states, activeColorScheme().onSurfaceVariant, QStringLiteral("detailMessage"));
    m_states->addWidget(m_message);
    auto* scroll = plainScrollArea(m_states);
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setWidget(centredColumn(buildBody()));
    m_states->addWidget(scroll);
    setBody(m_states);
}

// Creates every part of the page for all states of a planting at once: planned, active and
// archived. Nothing here depends on the planting's data except its id, so the show methods only
// set texts and visibility later. The crop history and the calendar card are the exceptions, as
// they need a crop and are made in showPlanting.
QWidget* PlantDetailScreen::buildBody() {
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("detailBody"));
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::xl);
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing::m);
    outer->addStretch(0);
    outer->addLayout(column, 1);
    outer->addStretch(0);
    body->setMaximumWidth(QWIDGETSIZE_MAX);

    // Header panel.
    auto* header = new QFrame(body);
    header->setObjectName(QStringLiteral("detailHeader"));
    setSurfaceRole(header, SurfaceRole::primaryContainer, radius::large);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    headerColumn->setSpacing(spacing::xs);
    m_title = styledLabel({}, TypeRole::headlineSmall, header, s.onPrimaryContainer);
    m_title->setObjectName(QStringLiteral("detailTitle"));
    m_title->setWordWrap(true);
    m_subtitle = styledLabel({}, TypeRole::titleMedium, header, s.onPrimaryContainer);
    m_subtitle->setObjectName(QStringLiteral("detailSubtitle"));
    m_latin = styledLabel({}, TypeRole::bodyMedium, header, s.onPrimaryContainer);
    m_latin->setObjectName(QStringLiteral("detailLatin"));
    // The label's font is copied, changed and set again, since font() gives read-only access.
    QFont italic = m_latin->font();
    italic.setItalic(true);
    m_latin->setFont(italic);
    headerColumn->addWidget(m_title);
    headerColumn->addWidget(m_subtitle);
    headerColumn->addWidget(m_latin);
    auto* chipsHost = new QWidget(header);
    chipsHost->setObjectName(QStringLiteral("detailChips"));
    m_chips = new FlowLayout(chipsHost, 6, 4);
    m_chips->setContentsMargins(0, spacing::s, 0, 0);
    headerColumn->addWidget(chipsHost);
    column->addWidget(header);
    // The crop's "no planting calendar yet" card, made per crop.
    m_calendarHost = new QVBoxLayout;
    m_calendarHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_calendarHost);
    column->addWidget(new PlantCareCards(m_plantingId, m_container, body));

    // Rating and sowing.
    m_rating = new PerformanceRatingRow(
        [this](std::optional<PerformanceRating> rating) {
            write(m_container.read(faceProvider<PlantsApi>())->setPerformance(m_plantingId, rating));
        },
        body);
    column->addWidget(m_rating);
    m_markSowed = filledButton(t.plantsMarkSowed(), body, QStringLiteral("local_florist"));
    m_markSowed->setObjectName(QStringLiteral("markSowedButton"));
    connect(m_markSowed, &QPushButton::clicked, this, &PlantDetailScreen::markSowed);
    column->addWidget(m_markSowed);

    // Detail rows.
    QVBoxLayout* rowsColumn = nullptr;
    column->addWidget(card(body, rowsColumn));
    m_startRow = new DetailRow(QStringLiteral("calendar_today"), {}, {}, body);
    m_startRow->setObjectName(QStringLiteral("startRow"));
    m_methodRow = new DetailRow(QStringLiteral("add"), t.plantsRowMethod(), {}, body);
    m_methodRow->setObjectName(QStringLiteral("methodRow"));
    m_transplantedRow = new DetailRow(QStringLiteral("swap_horiz"), t.plantsRowTransplanted(), {}, body);
    m_transplantedRow->setObjectName(QStringLiteral("transplantedRow"));
    m_locationRow = new DetailRow(QStringLiteral("place"), t.plantsRowLocation(), {}, body);
    m_locationRow->setObjectName(QStringLiteral("locationRow"));
    m_plotTags = new PlotTagsRow(m_plantingId, m_container, body);
    m_gpsRow = new DetailRow(QStringLiteral("my_location"), t.plantsRowGps(), {}, body);
    m_gpsRow->setObjectName(QStringLiteral("gpsRow"));
    // The pin on satellite imagery: close in, dragged and zoomed by double-click; the wheel stays
    // with the page's scrolling.
    m_map = new SlippyMap(body);
    m_map->setObjectName(QStringLiteral("plantingMap"));
    m_map->setFixedHeight(220);
    m_map->setCornerRadius(radius::medium);
    // The camera set in showRows uses zoom 19, which has to stay within these limits.
    m_map->setZoomLimits(14, 20);
    m_map->setWheelZoomEnabled(false);
    m_map->hide();
    // The rows have different classes, so the list's element type is spelled out; a plain braced
    // list of mixed pointer types would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{m_startRow, m_methodRow, m_transplantedRow,
                                                      m_locationRow, m_plotTags, m_gpsRow})
        rowsColumn->addWidget(w);
    rowsColumn->addSpacing(spacing::xs);
    rowsColumn->addWidget(m_map);

    // Per-planting settings.
    QVBoxLayout* settingsColumn = nullptr;
    m_settings = card(body, settingsColumn);
    m_settings->setObjectName(QStringLiteral("settingsCard"));
    settingsColumn->addLayout(switchRow(t.plantsNativeSwitch(), QStringLiteral("nativeSwitch"), m_nativeState,
                                        m_native, m_settings));
    m_nativeState->setObjectName(QStringLiteral("nativeState"));
    // The clicked signal comes from the user and not from setChecked, so filling the switch in
    // showSettings does not write anything back. An unset value is shown as off, so the first
    // click stores yes. From then on the switch moves between yes and no and cannot return to
    // unset.
    connect(m_native, &QCheckBox::clicked, this, [this](bool on) {
        write(m_container.read(faceProvider<PlantsApi>())->setNative(m_plantingId, on));
    });

    settingsColumn->addWidget(styledLabel(t.plantsShelterLabel(), TypeRole::labelLarge, m_settings));
    m_shelter = new ChoiceDropDown(m_settings);
    m_shelter->setObjectName(QStringLiteral("shelterCombo"));
    settingsColumn->addWidget(m_shelter);
    settingsColumn->addWidget(hint(t.plantsShelterHint(), m_settings));
    // The activated signal is sent for a user's pick and not when showShelterChoices sets the
    // index. It also comes when the same entry is picked again, which simply writes the same value
    // once more. The first entry carries no data, so its QVariant is invalid and the planting's
    // own setting is cleared; the other entries carry the number of their enum value.
    connect(m_shelter, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const QVariant data = m_shelter->itemData(index);
        const auto env = data.isValid()
                             ? std::optional<GrowEnvironment>(static_cast<GrowEnvironment>(data.toInt()))
                             : std::nullopt;
        write(m_container.read(faceProvider<PlantsApi>())->setGrowEnvironment(m_plantingId, env));
    });

    settingsColumn->addWidget(styledLabel(t.plantsMediumLabel(), TypeRole::labelLarge, m_settings));
    m_medium = new ChoiceDropDown(m_settings);
    m_medium->setObjectName(QStringLiteral("mediumCombo"));
    settingsColumn->addWidget(m_medium);
    settingsColumn->addWidget(hint(t.plantsMediumHint(), m_settings));
    // Works like the shelter list above: the entry without data clears the planting's own medium,
    // and any other entry is cast back from the number stored with it in showSettings.
    connect(m_medium, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const QVariant data = m_medium->itemData(index);
        const auto medium = data.isValid()
                                ? std::optional<GrowingMedium>(static_cast<GrowingMedium>(data.toInt()))
                                : std::nullopt;
        write(m_container.read(faceProvider<PlantsApi>())->setGrowingMedium(m_plantingId, medium));
    });
    column->addWidget(m_settings);

    // Succession sowings, a switch of the crop shared by all its plantings.
    QVBoxLayout* successionColumn = nullptr;
    m_succession = card(body, successionColumn);
    m_succession->setObjectName(QStringLiteral("successionCard"));
    successionColumn->addLayout(switchRow(t.plantsSuccessionSwitch(), QStringLiteral("successionSwitch"),
                                          m_successionState, m_successionSwitch, m_succession));
    m_successionState->setObjectName(QStringLiteral("successionState"));
    m_successionState->setWordWrap(true);
    // The write goes to the crop's id and not to the planting's, so it needs the loaded item,
    // unlike the other settings, which manage with m_plantingId.
    connect(m_successionSwitch, &QCheckBox::clicked, this, [this](bool on) {
        if (m_item)
            write(m_container.read(faceProvider<PlantsApi>())->setSuccessionEnabled(m_item->crop->id, on));
    });
    column->addWidget(m_succession);

    // Notes.
    QVBoxLayout* notesColumn = nullptr;
    m_notesBox = card(body, notesColumn);
    notesColumn->addWidget(new SectionTitle(t.plantsNotesHeading(), m_notesBox));
    m_notes = styledLabel({}, TypeRole::bodyMedium, m_notesBox);
    m_notes->setObjectName(QStringLiteral("detailNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesColumn->addWidget(m_notes);
    column->addWidget(m_notesBox);

    // Photos.
    QVBoxLayout* photosColumn = nullptr;
    auto* photos = card(body, photosColumn);
    photos->setObjectName(QStringLiteral("photosCard"));
    photosColumn->addWidget(new PhotoGallery(EntityType::planting, m_plantingId, photos, &m_container));
    column->addWidget(photos);

    // History.
    m_historyHost = new QVBoxLayout;
    m_historyHost->setSpacing(spacing::m);
    m_losses = new LossHistoryCard(m_plantingId, m_container, body);
    m_historyHost->addWidget(m_losses);
    column->addLayout(m_historyHost);

    // Status actions.
    column->addSpacing(spacing::l);
    m_plannedActions = new QWidget(body);
    auto* planned = new QVBoxLayout(m_plannedActions);
    planned->setContentsMargins(0, 0, 0, 0);
    auto* deletePlan =
        outlinedButton(t.plantsDeleteNeverPlanted(), m_plannedActions, QStringLiteral("delete"), true);
    deletePlan->setObjectName(QStringLiteral("deletePlannedButton"));
    connect(deletePlan, &QPushButton::clicked, this, &PlantDetailScreen::confirmDeletePlanned);
    planned->addWidget(deletePlan);
    column->addWidget(m_plannedActions);

    QVBoxLayout* archivedColumn = nullptr;
    m_archivedActions = card(body, archivedColumn);
    m_archivedActions->setObjectName(QStringLiteral("archivedCard"));
    archivedColumn->addWidget(new SectionTitle(t.plantsArchivedCaption(), m_archivedActions));
    m_archiveReason = styledLabel({}, TypeRole::bodyLarge, m_archivedActions);
    m_archiveReason->setObjectName(QStringLiteral("archiveReason"));
    archivedColumn->addWidget(m_archiveReason);
    auto* changeReason = outlinedButton(t.plantsChangeReason(), m_archivedActions, QStringLiteral("edit"));
    changeReason->setObjectName(QStringLiteral("changeReasonButton"));
    connect(changeReason, &QPushButton::clicked, this, &PlantDetailScreen::editReason);
    auto* restoreButton = outlinedButton(t.plantsRestore(), m_archivedActions, QStringLiteral("restore"));
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    connect(restoreButton, &QPushButton::clicked, this, &PlantDetailScreen::restore);
    archivedColumn->addWidget(changeReason);
    archivedColumn->addWidget(restoreButton);
    column->addWidget(m_archivedActions);

    m_activeActions = new QWidget(body);
    auto* active = new QVBoxLayout(m_activeActions);
    active->setContentsMargins(0, 0, 0, 0);
    active->setSpacing(spacing::s);
    auto* died = filledButton(t.plantsPlantDied(), m_activeActions, QStringLiteral("filter_vintage"));
    died->setObjectName(QStringLiteral("plantDiedButton"));
    setStyleRole(died, StyleRole::dangerTonal);
    // The button was already styled as a filled button when it was created. Unpolishing and
    // polishing makes the style look at it again with the danger role. The icon is then replaced
    // by one in the matching colour.
    died->style()->unpolish(died);
    died->style()->polish(died);
    died->setIcon(Icons::icon(QStringLiteral("filter_vintage"), 18, s.onErrorContainer));
    // This button and the archive button below run the same dialog and the same service call; only
    // the list of reasons offered differs.
    connect(died, &QPushButton::clicked, this, [this] { recordLoss(deathReasons()); });
    m_moveButton =
        outlinedButton(t.plantsMoveToLocation(), m_activeActions, QStringLiteral("drive_file_move"));
    m_moveButton->setObjectName(QStringLiteral("moveButton"));
    // Stays hidden until the listener on the active properties finds more than one place. It also
    // sits inside the active group, so a planned or archived planting does not show it even then.
    m_moveButton->hide();
    connect(m_moveButton, &QPushButton::clicked, this, &PlantDetailScreen::moveToAnotherPlace);
    auto* archive = outlinedButton(t.plantsArchiveButton(), m_activeActions, QStringLiteral("archive"));
    archive->setObjectName(QStringLiteral("archiveButton"));
    connect(archive, &QPushButton::clicked, this, [this] { recordLoss(archiveReasons()); });
    auto* forever = textButton(t.plantsDeletePermanently(), m_activeActions);
    forever->setObjectName(QStringLiteral("deletePermanentButton"));
    forever->setProperty("tone", QStringLiteral("muted"));
    connect(forever, &QPushButton::clicked, this, &PlantDetailScreen::confirmDeletePermanent);
    active->addWidget(died);
    active->addWidget(m_moveButton);
    active->addWidget(archive);
    active->addWidget(forever, 0, Qt::AlignHCenter);
    column->addWidget(m_activeActions);
    // Sourced ways to use the crop's harvest, last; it takes no room for a crop without any.
    m_harvestUses = new HarvestUseCard(QString(), {OutputKind::produce}, body, &m_container);
    column->addWidget(m_harvestUses);
    column->addStretch(1);
    return body;
}

// Shows no more of the date than is known. In English, a start on 14 May 2024 reads "May 14, 2024"
// with day precision, "May 2024" with month precision and just the year 2024 otherwise. The date
// is first moved to the property's time zone, since near midnight the day, and even the year, can
// differ between zones.
QString PlantDetailScreen::startDateLabel(const Planting& p) {
    const QDateTime shown = asPropertyTime(p.startedDate);
    switch (p.startedDatePrecision) {
    case DatePrecision::day:
        return DateFormats::format(shown, DateFormats::Skeleton::yMMMd);
    case DatePrecision::month:
        return DateFormats::format(shown, DateFormats::Skeleton::yMMM);
    case DatePrecision::year:
        return plantTexts().plantsYearOnly(QString::number(shown.date().year()));
    }
    return {};
}

QString PlantDetailScreen::startDateSuffix(const Planting& p, const QDateTime& now) {
    // Whole days, signed, truncated toward zero.
    const qint64 days = (now.toSecsSinceEpoch() - p.startedDate.toSecsSinceEpoch()) / 86'400;
    const auto& t = plantTexts();
    // A planned start ten days ahead reads as due in 10 days. One less than a full day ahead, or
    // already past, reads as due now, because the count is then zero or positive.
    if (p.status == PlantingStatus::planned)
        return kPartSeparator + (days < 0 ? t.plantsDueIn(static_cast<int>(-days)) : t.plantsDueNow());
    // A year counts as 365 days without leap days: 364 days give 0 and no suffix, 365 give 1, and
    // 800 give 2. A start in the future gives zero or less, so it gets no suffix either.
    const qint64 years = days / 365;
    if (years >= 1)
        return kPartSeparator + t.plantsAgeYears(static_cast<int>(years));
    return {};
}

// Chooses the page of the stack and, for a planting, fills all of the body before switching to it.
// The three early exits leave the body as it was, and it stays out of sight behind the loading or
// message page.
void PlantDetailScreen::showPlanting(const AsyncValue<std::optional<PlantingListItem>>& state) {
    // Only a first load shows the loading page. A reload that still carries the previous value
    // goes on below, so the page does not flicker or lose its scroll position during a refresh.
    if (state.isLoading() && !state.hasValue()) {
        m_states->setCurrentIndex(0);
        m_editButton->hide();
        return;
    }
    if (state.hasError()) {
        m_message->setText(friendlyError(state.errorPtr()));
        m_states->setCurrentIndex(1);
        m_editButton->hide();
        // Dropping the item stops the other listeners and the handlers from working with a
        // planting the page no longer shows. The same is done below when the planting does not
        // exist.
        m_item.reset();
        return;
    }
    if (!state.value()) {
        m_message->setText(plantTexts().plantsNotFound());
        m_states->setCurrentIndex(1);
        m_editButton->hide();
        m_item.reset();
        return;
    }
    m_item = *state.value();
    m_editButton->show();
    showHeader(*m_item);
    showRows(*m_item);
    showSettings(*m_item);
    showActions(*m_item);
    const QString notes = displayedNotes(m_item->planting.notes);
    m_notes->setText(notes);
    m_notesBox->setVisible(!notes.isEmpty());
    m_harvestUses->setCropName(m_item->crop->name);
    // These cards belong to the crop, so they are rebuilt only when the crop's id changes. An
    // ordinary update of the same planting keeps them, along with whatever they have loaded.
    // Deleting a widget also takes it out of its layout, so the new card does not end up beside
    // the old one.
    if (m_cropHistoryFor != m_item->crop->id) {
        delete m_cropHistory;
        m_cropHistory = new CropHistory(*m_item, m_container, m_losses->parentWidget());
        m_historyHost->addWidget(m_cropHistory);
        m_cropHistoryFor = m_item->crop->id;
        delete m_calendarCard;
        // Mushrooms get no calendar card. Without clearing the pointer here, the next change of
        // crop would delete the same card a second time.
        m_calendarCard = nullptr;
        if (m_item->crop->plantUse != PlantUse::mushroom) {
            m_calendarCard = new PlantingCalendarCard(m_item->crop->id, m_item->crop->name, &m_container,
                                                      m_losses->parentWidget());
            m_calendarHost->addWidget(m_calendarCard);
        }
    }
    m_states->setCurrentIndex(2);
}

void PlantDetailScreen::showHeader(const PlantingListItem& item) {
    const QString region = m_container.read(nameRegionProvider);
    const QString cropName = cropDisplayName(item.crop->name, region);
    const bool unspecified = item.isUnspecifiedVariety();
    // A named variety gives the title and the crop moves to the subtitle. For an unspecified
    // variety the crop's name becomes the title, and the subtitle is hidden so that the name does
    // not appear twice.
    m_title->setText(unspecified ? cropName : item.variety->name);
    m_subtitle->setText(cropName);
    m_subtitle->setVisible(!unspecified);
    QString latin;
    // The variety's Latin name comes before the crop's. An empty string counts as missing, so an
    // empty name on the variety still falls back to the crop.
    if (item.variety->latinName && !item.variety->latinName->isEmpty())
        latin = *item.variety->latinName;
    else if (item.crop->latinName && !item.crop->latinName->isEmpty())
        latin = *item.crop->latinName;
    m_latin->setText(latin);
    m_latin->setVisible(!latin.isEmpty());

    const auto& t = plantTexts();
    const bool mushroom = item.crop->plantUse == PlantUse::mushroom;
    // The header is refilled on changes of profile and region as well as of the planting, so the
    // old chips go first or they would pile up. Chips are added in a fixed order, with the
    // warnings last.
    m_chips->clear();
    auto* host = m_chips->parentWidget();
    m_chips->addWidget(new PlantChip(plantUseLabel(item.crop->plantUse), host));
    if (item.crop->habit != GrowthHabit::unknown)
        m_chips->addWidget(new PlantChip(growthHabitLabel(item.crop->habit), host));
    if (!mushroom)
        m_chips->addWidget(
            new PlantChip(item.crop->isPerennial ? t.plantsChipPerennial() : t.plantsChipAnnual(), host));
    if (item.planting.status == PlantingStatus::planned)
        m_chips->addWidget(new PlantChip(t.plantsChipPlanned(), host));
    // The value is optional, and comparing it with true leaves out both "no" and "not known".
    if (item.planting.isNative == true)
        m_chips->addWidget(new PlantChip(t.plantsChipNative(), host));
    if (const auto hydro = hydroChipText(item))
        m_chips->addWidget(new PlantChip(*hydro, host));
    if (isInvasiveTerm(item.planting.nativeEstablishment))
        m_chips->addWidget(new InvasiveChip(host));
    // There are two levels of absence: the provider has no value yet, or it has answered that
    // there is no profile. Both become an empty profile here, which gives no winter warning.
    const auto profile = m_container.read(userProfileProvider).valueOrNull();
    if (plantNeedsWinterProtection(item, profile ? *profile : std::nullopt))
        m_chips->addWidget(new WinterWarningChip(host));
}

// Fills the rating, the sowing button and the detail rows from the given item alone, so write can
// call it again to undo what the user changed on screen.
void PlantDetailScreen::showRows(const PlantingListItem& item) {
    const auto& p = item.planting;
    const auto& t = plantTexts();
    const bool mushroom = item.crop->plantUse == PlantUse::mushroom;
    const bool planned = p.status == PlantingStatus::planned;
    const bool archived = p.status == PlantingStatus::archived;

    m_rating->setVisible(!planned);
    m_rating->setRating(p.performanceRating, archived);
    m_markSowed->setVisible(planned);

    m_startRow->setLabel(mushroom  ? t.plantsRowInoculated()
                         : planned ? t.plantsRowPlannedFor()
                                   : t.plantsRowPlanted());
    m_startRow->setValue(startDateLabel(p) + startDateSuffix(p, propertyNow()));

    m_methodRow->setVisible(!mushroom);
    m_methodRow->setValue(startedMethodLabel(p.startedMethod));
    m_transplantedRow->setVisible(p.transplantedDate.has_value());
    if (p.transplantedDate)
        m_transplantedRow->setValue(DateFormats::yMMMd(asPropertyTime(*p.transplantedDate)));
    const auto location = item.displayLocation(t.plantsGpsPin());
    m_locationRow->setVisible(location.has_value());
    m_locationRow->setValue(location.value_or(QString()));
    m_plotTags->setAllowed(!item.crop->isPerennial);
    // Tests whether both coordinates are present and not their size, so a position at 0 degrees
    // still counts. With only one of them set, the row and the map stay hidden.
    const bool hasGps = p.latitude && p.longitude;
    m_gpsRow->setVisible(hasGps);
    m_map->setVisible(hasGps);
    if (hasGps) {
        // Five decimals are about one metre of latitude: 12.3456789 is shown as 12.34568.
        m_gpsRow->setValue(
            t.plantsCoordinates(QString::number(*p.latitude, 'f', 5), QString::number(*p.longitude, 'f', 5)));
        const GeoPoint pin{*p.latitude, *p.longitude};
        // The camera moves only when the pin differs. Otherwise every update of the planting, and
        // every failed write, would throw away the user's dragging and zooming.
        if (m_map->pin() != std::optional<GeoPoint>(pin)) {
            m_map->setCamera(pin, 19);
            m_map->setPin(pin);
        }
    }
}

// Sets each control to the stored value with its signals blocked, so a refill cannot be taken for
// a choice of the user. It runs after each delivery of the planting and again after a failed
// write.
void PlantDetailScreen::showSettings(const PlantingListItem& item) {
    const auto& p = item.planting;
    const auto& t = plantTexts();
    m_settings->setVisible(item.crop->plantUse != PlantUse::mushroom);
    {
        const QSignalBlocker block(m_native);
        m_native->setChecked(p.isNative == true);
    }
    // Three states: not known, with an invitation to tap, then yes or no. The switch alone cannot
    // tell "not known" from "no", as both show it off.
    m_nativeState->setText(!p.isNative   ? t.plantsNativeUnknownTap()
                           : *p.isNative ? t.plantsYes()
                                         : t.plantsNo());
    showShelterChoices();
    const QSignalBlocker block(m_medium);
    m_medium->clear();
    // The list is rebuilt each time because its first entry depends on the planting: in a plot it
    // says the medium is inherited, without one it names soil as the default. It gets no data,
    // which the handler in buildBody reads as "no own value".
    m_medium->addItem(p.zoneId ? t.plantsInheritFromPlot() : t.plantsMediumSoilDefault());
    for (GrowingMedium m :
         {GrowingMedium::hydroponic, GrowingMedium::aquaponic, GrowingMedium::otherSoilless})
        m_medium->addItem(growingMediumLabel(m), enumIndex(m));
    // An unset medium selects entry 0. A stored medium that is not in the list, such as soil,
    // makes findData return -1, and the max below turns that into 0 as well, so the box is not
    // left blank.
    const int mediumIndex = p.growingMedium ? m_medium->findData(enumIndex(*p.growingMedium)) : 0;
    m_medium->setCurrentIndex(std::max(0, mediumIndex));
    showSuccession(*item.crop);
}

// The card appears only for crops with a known succession interval. The switch shows the crop's
// own setting, so plantings of the same crop agree on it.
void PlantDetailScreen::showSuccession(const Crop& crop) {
    m_succession->setVisible(successionIntervalFor(crop.name).has_value());
    // Tests the flag just set and not isVisible(), which would be false on the first fill, while
    // the body is not yet the current page of the stack, and the texts would then stay empty.
    if (m_succession->isHidden())
        return;
    const auto& t = plantTexts();
    {
        const QSignalBlocker block(m_successionSwitch);
        m_successionSwitch->setChecked(crop.successionEnabled);
    }
    const QString name = cropDisplayName(crop.name, m_container.read(nameRegionProvider));
    QString text = crop.successionEnabled ? t.plantsSuccessionOn(name) : t.plantsSuccessionOff(name);
    if (const auto guidance = successionGuidanceFor(crop.name, &t))
        text += u'\n' + *guidance;
    m_successionState->setText(text);
}

// Called both for a new planting and by the season listener, which may come first; without an item
// there is nothing to select.
void PlantDetailScreen::showShelterChoices() {
    if (!m_item)
        return;
    const auto& p = m_item->planting;
    const auto& t = plantTexts();
    const auto& model = m_container.read(activeSeasonModelProvider);
    // While the season model loads, or has no value, the choices are asked for without a season
    // instead of with an outdated one.
    const auto season = model.hasValue() && !model.isLoading() ? model.value() : std::nullopt;
    const QSignalBlocker block(m_shelter);
    m_shelter->clear();
    m_shelter->addItem(p.zoneId ? t.plantsInheritFromPlot() : t.plantsShelterNoneNoPlot());
    for (GrowEnvironment env : shelterChoices(season))
        m_shelter->addItem(growEnvironmentLabel(env), enumIndex(env));
    // As with the medium, an unset environment, or one the current season does not offer, selects
    // the first entry. This only changes what is shown; the stored value stays until the user
    // picks an entry.
    const int index = p.growEnvironment ? m_shelter->findData(enumIndex(*p.growEnvironment)) : 0;
    m_shelter->setCurrentIndex(std::max(0, index));
}

void PlantDetailScreen::moveToAnotherPlace() {
    if (!m_item)
        return;
    const auto plants = m_container.read(faceProvider<PlantsApi>());
    const QString id = m_plantingId;
    // The callback holds its own copies of the service and the id and does not refer to this
    // screen, so it does not depend on the screen still being there when a target is chosen.
    showMoveToLocationSheet(this, m_container, m_item->planting.propertyId,
                            AppLocalizations::ofOrTemplate(this).moveItemPlant(),
                            [plants, id](const QString& target) { return plants->movePlanting(id, target); });
}

// Exactly one of the three groups is shown. The active group takes every status that is neither
// planned nor archived, so a further status would land there too.
void PlantDetailScreen::showActions(const PlantingListItem& item) {
    const auto status = item.planting.status;
    m_plannedActions->setVisible(status == PlantingStatus::planned);
    m_archivedActions->setVisible(status == PlantingStatus::archived);
    m_activeActions->setVisible(status != PlantingStatus::planned && status != PlantingStatus::archived);
    const auto& reason = item.planting.archivedReason;
    m_archiveReason->setText(reason ? plantTexts().plantsReasonLine(archiveReasonLabel(*reason))
                                    : plantTexts().plantsNoReason());
}

// Sends one change and handles its answer. The optional busy widget is disabled until then, which
// prevents a second press; passing a whole group disables all of its buttons. It is held by
// QPointer because it may be deleted before the answer comes. On success nothing is refilled here:
// new values reach the page through the planting listener.
void PlantDetailScreen::write(QFuture<Result<void>> change, QWidget* busy, std::function<void()> done) {
    QPointer<QWidget> control(busy);
    if (control)
        control->setEnabled(false);
    whenAnswered(
        this, std::move(change),
        [control, done = std::move(done)] {
            if (control)
                control->setEnabled(true);
            // Runs after the control is enabled again, since it may close the screen that holds
            // the control.
            if (done)
                done();
        },
        [this, control](const Failure& failure) {
            if (control)
                control->setEnabled(true);
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            // Show the stored values again.
            if (m_item) {
                showRows(*m_item);
                showSettings(*m_item);
            }
        });
}

void PlantDetailScreen::closeScreen() {
    // The answer may come after the user has gone back or opened another page on top. Popping
    // without this test would then close the wrong page.
    if (Navigator* n = navigator(); n && n->top() == this)
        n->pop();
}

void PlantDetailScreen::markSowed() {
    write(m_container.read(faceProvider<PlantsApi>())->markSown(m_plantingId), m_markSowed);
}

void PlantDetailScreen::confirmDeletePlanned() {
    const auto& t = plantTexts();
    // The dialog holds this function until it is answered, and the screen may be destroyed
    // meanwhile. The pointer is tested after the dialog, in that order, before any member is
    // touched. The other confirming handlers follow the same pattern.
    QPointer<PlantDetailScreen> self(this);
    if (!confirmDestructive(window(), t.plantsDeletePlanTitle(), t.plantsDeletePlanBody(),
                            t.plantsDelete()) ||
        !self)
        return;
    write(m_container.read(faceProvider<PlantsApi>())->deletePlanned(m_plantingId), m_plannedActions,
          [this] { closeScreen(); });
}

// Serves both a death and an archiving. It does not use write, because a refusal has its own
// message here and no control on the page shows a changed value that would have to be put back.
void PlantDetailScreen::recordLoss(const std::vector<ArchivedReason>& reasons) {
    if (!m_item)
        return;
    // A planting without a quantity counts as one plant, so the dialog starts from 1; with 12
    // recorded it starts from 12.
    const std::int64_t current = m_item->planting.quantity.value_or(1);
    QPointer<PlantDetailScreen> self(this);
    const auto answer = pickNoLongerGrowingDetails(window(), current, reasons);
    if (!self || !answer)
        return;
    QPointer<QWidget> actions(m_activeActions);
    actions->setEnabled(false);
    whenAnswered(
        this,
        m_container.read(faceProvider<PlanningApi>())->logLoss(m_plantingId, answer->first, answer->second),
        [this, actions] {
            if (actions)
                actions->setEnabled(true);
            // Closes the screen after any recorded loss, whatever amount was chosen.
            closeScreen();
        },
        [actions](const Failure& failure) {
            if (actions)
                actions->setEnabled(true);
            showSnackBarNow(SnackBarMessenger::root(), failure.kind == FailureKind::refused
                                                           ? plantTexts().plantsLossRejected()
                                                           : writeFailedText(failure));
        });
}

void PlantDetailScreen::confirmDeletePermanent() {
    const auto& t = plantTexts();
    QPointer<PlantDetailScreen> self(this);
    if (!confirmDestructive(window(), t.plantsDeleteForeverTitle(), t.plantsDeleteForeverBody(),
                            t.plantsDelete()) ||
        !self)
        return;
    write(m_container.read(faceProvider<PlantsApi>())->deletePermanently(m_plantingId), m_activeActions,
          [this] { closeScreen(); });
}

// Offers reasons of the same kind as the stored one: a death can be changed to another cause of
// death, and any other reason to another ground for archiving. A missing reason counts as not a
// death.
void PlantDetailScreen::editReason() {
    if (!m_item)
        return;
    const auto& reason = m_item->planting.archivedReason;
    // Settled before the dialog opens. The listener may replace m_item while the dialog is up, so
    // the reference to the old reason must not be read after it.
    const bool death = reason && isPlantDeath(*reason);
    QPointer<PlantDetailScreen> self(this);
    const auto chosen = pickArchiveReason(
        window(), death ? plantTexts().plantsWhatKilledIt() : plantTexts().plantsWhyArchived(),
        death ? deathReasons() : otherArchiveReasons());
    if (!self || !chosen)
        return;
    write(m_container.read(faceProvider<PlantsApi>())->setArchivedReason(m_plantingId, *chosen),
          m_archivedActions);
}

void PlantDetailScreen::restore() {
    const auto& t = plantTexts();
    QPointer<PlantDetailScreen> self(this);
    if (!confirmAction(window(), t.plantsRestoreTitle(), t.plantsRestoreBody(), t.plantsRestoreConfirm()) ||
        !self)
        return;
    // The screen stays open after a restore. The archived buttons give way to the others once the
    // planting arrives with its new status and showActions runs.
    write(m_container.read(faceProvider<PlantsApi>())->restore(m_plantingId), m_archivedActions);
}

} // namespace vd
