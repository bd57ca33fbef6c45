/*
 * Shows archived places as a list of cards, and the plantings of one place on a page of its own.
 * The list screen listens to archivedLocationsProvider, and showLocations() turns each state into
 * a progress ring, a message or the cards. A click pushes an ArchivedLocationDetail with its own
 * copy of the place. That page builds its header at once from the copy and adds the plantings when
 * PlacesApi answers. Both pages use the same scrolling list, whose last item is a stretch, so
 * content has to be inserted before it.
 */
#include "features/locations/archived_locations_screen.h"

#include "data/services/locations/public/places_api.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

// Watches the PlacesApi provider and asks it for the archived places. The outcome reaches
// showLocations() as an AsyncValue that may hold an error, a value or neither yet.
const FutureProvider<std::vector<ArchivedLocation>> archivedLocationsProvider(
    QStringLiteral("archivedLocationsProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<PlacesApi>())->archived()); },
    Lifetime::autoDispose);

namespace {
QLabel* line(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    QLabel* label = plainTextLabel(text, role, color, parent);
    // The label lets mouse events through to the widget below it, so text does not swallow a
    // click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Joins address and counts with a dot, as in "12 Mill Lane · " followed by the counts. A missing
// or blank address leaves the counts alone, without a stray separator.
QString subtitleOf(const ArchivedLocation& location) {
    const QString counts = ArchivedLocationsScreen::countsText(location);
    const auto& address = location.property.addressText;
    if (!address || address->trimmed().isEmpty())
        return counts;
    // Right to left, the address still comes first, and keeps its own order inside.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return inReadingDirection(QChar(0x2068) + *address + QChar(0x2069) + QStringLiteral(" · ") + counts);
    return *address + QStringLiteral(" · ") + counts;
}

QPushButton* locationCard(const ArchivedLocation& location, QWidget* parent) {
    return makeListTile({QString(), location.property.name, subtitleOf(location),
                         QStringLiteral("archivedLocationCard"), SurfaceRole::container},
                        parent);
}

QScrollArea* scrollingList(QWidget* parent, QVBoxLayout*& list) {
    auto* scroll = makeScrollingColumn(parent, list, QMargins(spacing::l, spacing::l, spacing::l, spacing::l),
                                       spacing::s, 720);
    // The stretch pushes the content to the top. It counts as a layout item, so callers insert by
    // index; addWidget() would place a widget below it.
    list->addStretch(1);
    return scroll;
}

QWidget* centredInArchive(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    // Equal stretches above and below keep the child in the vertical middle at its own size.
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}
} // namespace

ArchivedLocationsScreen::ArchivedLocationsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().locationsArchivedTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("archivedLocationsScreen"));
    m_states = new QStackedWidget(this);
    // The order of the pages is fixed by the numbers in showLocations(): 0 is the ring, 1 the
    // message, 2 the list. The ring shows first because a stacked widget starts on the first page
    // added.
    m_states->addWidget(centredInArchive(new ProgressRing(m_states), m_states));
    m_message = line(QString(), TypeRole::bodyLarge, activeColorScheme().outline, m_states);
    m_message->setObjectName(QStringLiteral("archivedMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMaximumWidth(480);
    m_states->addWidget(centredInArchive(m_message, m_states));
    m_states->addWidget(scrollingList(m_states, m_list));
    setBody(m_states);
    // Subscribes last, since the callback uses m_message, m_states and m_list, and they must exist
    // even if it runs at once.
    m_subscription = m_container->listen(
        archivedLocationsProvider,
        [this](const AsyncValue<std::vector<ArchivedLocation>>& state) { showLocations(state); }, true);
}

ArchivedLocationsScreen::~ArchivedLocationsScreen() = default;

QString ArchivedLocationsScreen::countsText(const ArchivedLocation& location) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // Each count gets its own phrase first, so 1 plot and 5 plantings can each take their proper
    // form before the outer text joins them.
    return t.locationsCounts(t.locationsPlotCount(location.plotCount),
                             t.locationsPlantingCount(location.plantingCount));
}

QString ArchivedLocationsScreen::reasonLabel(ArchivedReason reason) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // There is no default branch, so a compiler that checks enum switches can point out a reason
    // added later without a label. A value outside the enum falls through to the empty string
    // below.
    switch (reason) {
    case ArchivedReason::removed:
        return t.locationsReasonRemoved();
    case ArchivedReason::harvestedOut:
        return t.locationsReasonHarvestedOut();
    case ArchivedReason::sold:
        return t.locationsReasonSold();
    case ArchivedReason::gaveAway:
        return t.locationsReasonGaveAway();
    case ArchivedReason::processed:
        return t.locationsReasonProcessed();
    case ArchivedReason::died:
        return t.locationsReasonDied();
    case ArchivedReason::killedByCold:
        return t.locationsReasonKilledByCold();
    case ArchivedReason::killedByHeat:
        return t.locationsReasonKilledByHeat();
    case ArchivedReason::killedByDrought:
        return t.locationsReasonKilledByDrought();
    case ArchivedReason::killedByOverwatering:
        return t.locationsReasonKilledByOverwatering();
    case ArchivedReason::killedByPests:
        return t.locationsReasonKilledByPests();
    case ArchivedReason::killedByDisease:
        return t.locationsReasonKilledByDisease();
    case ArchivedReason::killedByAnimals:
        return t.locationsReasonKilledByAnimals();
    case ArchivedReason::killedByHuman:
        return t.locationsReasonKilledByHuman();
    case ArchivedReason::unknownCause:
        return t.locationsReasonUnknownCause();
    case ArchivedReason::diedOut:
        return t.locationsReasonDiedOut();
    case ArchivedReason::combined:
        return t.locationsReasonCombined();
    case ArchivedReason::relocated:
        return t.locationsReasonRelocated();
    case ArchivedReason::deceased:
        return t.locationsReasonDeceased();
    case ArchivedReason::escaped:
        return t.locationsReasonEscaped();
    case ArchivedReason::predated:
        return t.locationsReasonPredated();
    case ArchivedReason::removedToMakeRoom:
        return t.locationsReasonRemovedToMakeRoom();
    case ArchivedReason::leftAtPriorLocation:
        return t.locationsReasonLeftAtPriorLocation();
    }
    return {};
}

// Reads the cards back from the layout and keeps no second list. The closing stretch has no widget
// and is skipped: two cards and the stretch make count() 3, and two widgets are returned.
std::vector<QWidget*> ArchivedLocationsScreen::cards() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (QWidget* w = m_list->itemAt(i)->widget())
            out.push_back(w);
    return out;
}

void ArchivedLocationsScreen::showLocations(const AsyncValue<std::vector<ArchivedLocation>>& state) {
    // A second pass would insert the cards again beside the existing ones.
    if (m_shown)
        return; // one read per visit
    // An error is tested before a value, so a state that holds both shows the error. m_shown stays
    // false here, which lets a later value replace the message.
    if (state.hasError()) {
        m_message->setText(state.errorText());
        m_states->setCurrentIndex(1);
        return;
    }
    // Still loading: whatever page is visible stays, be it the ring or an earlier error.
    if (!state.hasValue())
        return;
    // Set before the empty check, so an empty answer also counts as the one read.
    m_shown = true;
    const auto& locations = state.value();
    if (locations.empty()) {
        m_message->setText(AppLocalizations::ofOrTemplate().locationsArchivedEmpty());
        m_states->setCurrentIndex(1);
        return;
    }
    QWidget* content = m_list->parentWidget();
    int at = 0;
    for (const ArchivedLocation& location : locations) {
        auto* card = locationCard(location, content);
        // The lambda copies the location, because the loop variable refers into the state and the
        // click comes much later.
        connect(card, &QPushButton::clicked, this, [this, location] {
            if (Navigator* nav = navigator())
                nav->push(new ArchivedLocationDetail(location, m_container));
        });
        // Counting up from 0 keeps the order of the answer and leaves the stretch last.
        m_list->insertWidget(at++, card);
    }
    m_states->setCurrentIndex(2);
}

// Builds the header from the location it was given, then asks for the plantings. The read starts
// after m_rows is set, because the answer is written into that layout.
ArchivedLocationDetail::ArchivedLocationDetail(ArchivedLocation location, ProviderContainer* container,
                                               QWidget* parent)
    : Page(location.property.name, parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("archivedLocationDetail"));
    const ColorScheme& s = activeColorScheme();
    QVBoxLayout* list = nullptr;
    auto* scroll = scrollingList(this, list);
    QWidget* content = list->parentWidget();
    // Next free index before the stretch. With an address the order is address 0, counts 1,
    // divider 2, rows 3; without one each later item moves up by one.
    int at = 0;
    if (location.property.addressText && !location.property.addressText->trimmed().isEmpty()) {
        auto* address = line(*location.property.addressText, TypeRole::bodyLarge, {}, content);
        address->setObjectName(QStringLiteral("detailAddress"));
        list->insertWidget(at++, address);
    }
    // The counts of the list, not recounted.
    auto* counts =
        line(ArchivedLocationsScreen::countsText(location), TypeRole::bodySmall, s.onSurfaceVariant, content);
    counts->setObjectName(QStringLiteral("detailCounts"));
    list->insertWidget(at++, counts);
    auto* divider = new QFrame(content);
    divider->setFixedHeight(1);
    setSurfaceRole(divider, SurfaceRole::outlineVariant, 0);
    list->insertWidget(at++, divider);
    // A nested layout reserves the place between divider and stretch, so plantings that arrive
    // later can simply be appended.
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    list->insertLayout(at, rows);
    m_rows = rows;
    setBody(scroll);

    // plantingsLoaded is emitted after success and after failure, so a listener is not left
    // waiting. On success it follows showPlantings(), when the rows are already in place.
    whenAnswered(
        this, m_container->read(faceProvider<PlacesApi>())->archivedPlantings(location.property.id),
        [this](const std::vector<NamedPlanting>& plantings) {
            showPlantings(plantings);
            Q_EMIT plantingsLoaded();
        },
        // A failed read leaves only the header: the history has nothing to add then.
        [this](const Failure&) { Q_EMIT plantingsLoaded(); });
}

// This layout holds only planting tiles, so the result has one entry for each planting shown, and
// none before the answer arrives.
std::vector<QWidget*> ArchivedLocationDetail::plantingRows() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget* w = m_rows->itemAt(i)->widget())
            out.push_back(w);
    return out;
}

// Appends one tile for each planting in the order given and clears nothing first, so a second call
// would add to the rows already there.
void ArchivedLocationDetail::showPlantings(const std::vector<NamedPlanting>& plantings) {
    const ColorScheme& s = activeColorScheme();
    // A nested layout reports the widget of the layout around it, here the content of the scroll
    // area. This works only because the rows were inserted into the list before.
    QWidget* content = m_rows->parentWidget();
    for (const NamedPlanting& planting : plantings) {
        auto* tile = new QWidget(content);
        tile->setObjectName(QStringLiteral("archivedPlanting"));
        auto* layout = new QVBoxLayout(tile);
        layout->setContentsMargins(0, spacing::s, 0, spacing::s);
        layout->setSpacing(0);
        auto* title =
            line(planting.name.isEmpty() ? AppLocalizations::ofOrTemplate().locationsUnnamedPlanting()
                                         : planting.name,
                 TypeRole::bodyLarge, {}, tile);
        title->setObjectName(QStringLiteral("plantingName"));
        layout->addWidget(title);
        // The reason is optional; without one the tile has just the name and no empty second line.
        if (planting.reason) {
            auto* reason = line(ArchivedLocationsScreen::reasonLabel(*planting.reason), TypeRole::bodySmall,
                                s.onSurfaceVariant, tile);
            reason->setObjectName(QStringLiteral("plantingReason"));
            layout->addWidget(reason);
        }
        m_rows->addWidget(tile);
    }
}

} // namespace vd
