/*
 * Shows the active place and the rows that lead to the place screens, and keeps both in step with
 * the data. The constructor builds all widgets first and only then listens to three providers,
 * because the callbacks write straight into those widgets. The list of places and the active id
 * arrive separately and in either order; m_places and m_activeId hold the latest of each, and
 * showActive combines them. Rows that lead to a screen create it on click and hand it to open. At
 * start-up the page registers itself as the home screen's settings page.
 */
#include "features/locations/locations_page.h"

#include "data/db/garden_database.h"
#include "data/services/locations/archived_locations.h"
#include "data/services/properties/property_naming.h"
#include "features/home/home_tab_pages.h"
#include "features/locations/add_location_screen.h"
#include "features/locations/archived_locations_screen.h"
#include "features/locations/correct_address_screen.h"
#include "l10n/app_localizations.h"
#include "shared/list_tile.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/properties/property_switcher.h"
#include "shared/providers/app_providers.h"
#include "shared/scrolling_column.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

const StreamProvider<int> archivedPlaceCountProvider(
    QStringLiteral("archivedPlaceCountProvider"),
    [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        // The count is tied to the properties table by name, so a change there is what brings a
        // new number. The query holds its own copy of db because it runs again after this builder
        // has returned.
        return db->watch<int>({QStringLiteral("properties")},
                              [db] { return ArchivedLocations(*db).count(); });
    },
    Lifetime::autoDispose);

// Without a container argument the page takes the current one. If there is none either, it is
// still built, but the early return before the listeners leaves the place labels empty and the
// switch and archive rows hidden.
LocationsPage::LocationsPage(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().locationsSettingsTitle(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("locationsPage"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl), spacing::s, 720);
    QWidget* content = column->parentWidget();

    column->addWidget(plainTextLabel(t.locationsHeading(), TypeRole::titleLarge, {}, content,
                                     QStringLiteral("locationsTitle")));
    m_activeName =
        plainTextLabel(QString(), TypeRole::titleMedium, {}, content, QStringLiteral("activePlaceName"));
    m_activeAddress = plainTextLabel(QString(), TypeRole::bodyMedium, s.onSurfaceVariant, content,
                                     QStringLiteral("activePlaceAddress"));
    column->addWidget(m_activeName);
    column->addWidget(m_activeAddress);
    column->addSpacing(spacing::s);

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("locationsCard"));
    // The selector names this one frame. A plain QFrame rule would also reach the labels inside
    // the card, since QLabel derives from QFrame, and give them the background and rounded corners
    // too.
    card->setStyleSheet(QStringLiteral("QFrame#locationsCard { background: %1; border-radius: %2px; }")
                            .arg(s.surfaceContainer.name())
                            .arg(radius::medium));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    rows->setSpacing(0);
    m_switch = makeListTile({QStringLiteral("swap_horiz"), t.locationsSwitchRow(),
                             t.locationsSwitchRowDetail(), QStringLiteral("switchLocationRow")},
                            card);
    // The switcher is a sheet over this page, not a page of its own, so this row does not go
    // through open.
    connect(m_switch, &QPushButton::clicked, this, [this] {
        if (m_container)
            showPropertySwitcherSheet(this, *m_container);
    });
    auto* add = makeListTile({QStringLiteral("add_location_alt"), t.locationsAddTitle(),
                              t.locationsAddRowDetail(), QStringLiteral("addLocationRow")},
                             card);
    connect(add, &QPushButton::clicked, this, [this] { open(new AddLocationScreen(m_container)); });
    m_correct = makeListTile({QStringLiteral("edit_location"), t.locationsCorrectRow(),
                              t.locationsCorrectRowDetail(), QStringLiteral("correctAddressRow")},
                             card);
    connect(m_correct, &QPushButton::clicked, this, [this] { open(new CorrectAddressScreen(m_container)); });
    m_archived = makeListTile({QStringLiteral("inventory_2"), t.locationsArchivedTitle(),
                               t.locationsArchivedRowDetail(), QStringLiteral("archivedLocationsRow")},
                              card);
    connect(m_archived, &QPushButton::clicked, this,
            [this] { open(new ArchivedLocationsScreen(m_container)); });
    for (QPushButton* row : {m_switch, add, m_correct, m_archived})
        rows->addWidget(row);
    // Hidden until the data gives a reason to show them: two places for the switch, one archived
    // place for the archive.
    m_switch->hide();
    m_archived->hide();
    column->addWidget(card);
    // Other areas can contribute rows here; with no entries, neither the card nor its spacing is
    // added.
    if (const auto& entries = HomeTabPages::settingsEntries(); !entries.empty()) {
        column->addSpacing(spacing::m);
        auto* more = new QFrame(content);
        more->setObjectName(QStringLiteral("moreSettingsCard"));
        more->setStyleSheet(QStringLiteral("QFrame#moreSettingsCard { background: %1; border-radius: %2px; }")
                                .arg(s.surfaceContainer.name())
                                .arg(radius::medium));
        auto* moreRows = new QVBoxLayout(more);
        moreRows->setContentsMargins(0, spacing::xs, 0, spacing::xs);
        moreRows->setSpacing(0);
        for (const auto& entry : entries) {
            auto* row = makeListTile({entry.icon, entry.title, entry.subtitle, entry.objectName}, more);
            // The click handler keeps its own copy of the opener, and the page is created only
            // when the row is clicked.
            const auto openPage = entry.open;
            connect(row, &QPushButton::clicked, this, [this, openPage] { open(openPage()); });
            moreRows->addWidget(row);
        }
        column->addWidget(more);
    }
    column->addSpacing(spacing::m);
    column->addWidget(plainTextLabel(t.locationsOtherSettingsNotYet(), TypeRole::bodySmall, s.outline,
                                     content, QStringLiteral("settingsNotYet")));
    column->addStretch(1);
    setBody(scroll);

    if (!m_container)
        return;
    // The callbacks capture a bare this, so their handles are kept in m_subscriptions and are
    // destroyed along with the page.
    m_subscriptions.push_back(m_container->listen(
        activePropertiesProvider, [this](const AsyncValue<std::vector<Property>>& v) { showPlaces(v); },
        true));
    m_subscriptions.push_back(m_container->listen(
        activePropertyIdProvider, [this](const AsyncValue<std::optional<QString>>& v) { showActive(v); },
        true));
    m_subscriptions.push_back(m_container->listen(
        archivedPlaceCountProvider, [this](const AsyncValue<int>& v) { showArchivedCount(v); }, true));
}

LocationsPage::~LocationsPage() = default;

void LocationsPage::showPlaces(const AsyncValue<std::vector<Property>>& places) {
    // While the list is loading or has failed without a value, the last known places stay on
    // screen.
    if (!places.hasValue())
        return;
    m_places = *places.valueOrNull();
    m_switch->setVisible(m_places.size() >= 2);
    // The name depends on the whole list as well as on the id, so a new list must redraw the
    // active place even when the id is unchanged. This also covers an id that arrived before its
    // list.
    showActive(m_container->readAsync(activePropertyIdProvider));
}

void LocationsPage::showActive(const AsyncValue<std::optional<QString>>& activeId) {
    // Without a value the previous id stays. A value that is itself empty does replace it, and
    // then no place matches below.
    if (activeId.hasValue())
        m_activeId = *activeId.valueOrNull();
    const auto it = std::find_if(m_places.begin(), m_places.end(),
                                 [&](const Property& p) { return m_activeId && p.id == *m_activeId; });
    const bool known = it != m_places.end();
    m_activeName->setText(known ? propertyDisplayName(*it, m_places) : QString());
    m_activeName->setVisible(known);
    // An address of blanks only, such as two spaces, trims to nothing and hides its line just like
    // a missing one.
    const QString address = known ? it->addressText.value_or(QString()).trimmed() : QString();
    m_activeAddress->setText(address);
    m_activeAddress->setVisible(!address.isEmpty());
    // With no known active place there is no address to correct.
    m_correct->setEnabled(known);
}

void LocationsPage::showArchivedCount(const AsyncValue<int>& count) {
    // Loading, an error without a value and a count of 0 all hide the row; a count of 1 is enough
    // to show it.
    m_archived->setVisible(count.hasValue() && *count.valueOrNull() > 0);
}

void LocationsPage::open(Page* page) {
    // Inside the chosen tab on a wide window, over the whole window on a narrow one.
    HomeTabPages::pushFromShell(page);
}

namespace {
// Until the settings hub exists, the home screen's settings action opens the places.
const bool kMounted = [] {
    // The profile handed to the factory is not used: the page reads what it needs from the
    // providers.
    HomeTabPages::mountSettings([](const UserProfileData&) { return new LocationsPage(); });
    return true;
}();
} // namespace

} // namespace vd
