/*
 * Puts one of five stacked pages on screen, chosen by the number of irrigation zones just read for
 * the active place. reload() asks the IrrigationApi for the place and its zones, showZones() picks
 * the page, and the show methods fill it. Creating a zone, saving in the embedded editor and
 * closing a pushed editor all lead back to reload(), so no page is switched by hand after a
 * change. m_property must be set before an editor can be opened or a zone created.
 */
#include "features/irrigation/irrigation_settings_screen.h"
#include "l10n/app_localizations.h"

#include "data/helpers/friendly_error.h"
#include "data/services/irrigation/public/irrigation_api.h"
#include "data/services/irrigation/public/irrigation_zone_rules.h"
#include "features/home/home_tab_pages.h"
#include "features/irrigation/zone_irrigation_screen.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vd {

namespace {

// These values are the pages' indexes in m_stack, so their order has to match the addWidget()
// calls in the constructor: loading is 0, message 1, picker 2, single 3 and list 4. A page added
// in one place alone would make setCurrentIndex() show the wrong one.
enum IrrigationPage {
    kIrrigationLoading,
    kIrrigationMessage,
    kIrrigationPicker,
    kIrrigationSingle,
    kIrrigationList
};

} // namespace

// Builds all five pages once; later reads switch between them and refill their contents. Without a
// container, given or current, reload() returns at once and the loading page stays up, being the
// first page added and so the current one.
IrrigationSettingsScreen::IrrigationSettingsScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().irrigationIrrigation(), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("irrigationSettingsScreen"));
    m_stack = new QStackedWidget(this);

    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto* message = new QWidget(m_stack);
    auto* messageColumn = new QVBoxLayout(message);
    messageColumn->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    messageColumn->addStretch(1);
    m_message = plainTextLabel({}, TypeRole::bodyLarge, {}, message, QStringLiteral("irrigationMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    messageColumn->addWidget(m_message);
    auto* retry = outlinedButton(t.irrigationRetry(), message, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("irrigationRetryButton"));
    connect(retry, &QPushButton::clicked, this, &IrrigationSettingsScreen::reload);
    m_retry = retry;
    messageColumn->addWidget(retry, 0, Qt::AlignHCenter);
    messageColumn->addStretch(1);
    m_stack->addWidget(message);

    // The mode picker.
    QVBoxLayout* pickerColumn = nullptr;
    // makeScrollingColumn() sets pickerColumn through its reference argument; the title and cards
    // then take that column's parent widget as their own.
    m_picker = makeScrollingColumn(
        m_stack, pickerColumn, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl), spacing::m, 720);
    QWidget* pickerContent = pickerColumn->parentWidget();
    pickerColumn->addWidget(plainTextLabel(t.irrigationHowPropertyIrrigated(), TypeRole::titleLarge, {},
                                           pickerContent, QStringLiteral("irrigationModeTitle")));
    // Adds a tile to the column in call order and returns it for connecting. The lambda captures
    // locals by reference, so it must not be kept beyond the constructor.
    const auto card = [&](const char* icon, const QString& title, const QString& text, const char* name) {
        QPushButton* tile = makeListTile(
            {QString::fromLatin1(icon), title, text, QString::fromLatin1(name), SurfaceRole::container},
            pickerContent);
        pickerColumn->addWidget(tile);
        return tile;
    };
    // This card writes a zone straight away, while the other one opens an empty editor and leaves
    // the creating to its save.
    connect(
        card("water_drop", t.irrigationSingleZone(), t.irrigationOneIrrigationLineWhole(), "singleZoneCard"),
        &QPushButton::clicked, this, &IrrigationSettingsScreen::createSingleZone);
    connect(card("grid_view", t.irrigationMultipleZones(), t.irrigationSeveralIndependentLinesFront(),
                 "multipleZonesCard"),
            &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    pickerColumn->addStretch(1);
    m_stack->addWidget(m_picker);

    // One zone: its editor in the page, and the way to a second one.
    m_single = new QWidget(m_stack);
    auto* singleColumn = new QVBoxLayout(m_single);
    singleColumn->setContentsMargins(0, 0, 0, 0);
    singleColumn->setSpacing(0);
    // Left empty here and filled by showSingle(). Its stretch of 1 gives the editor the spare
    // height and keeps the divider and the tile at the bottom.
    m_singleEditorSlot = new QVBoxLayout;
    singleColumn->addLayout(m_singleEditorSlot, 1);
    singleColumn->addWidget(settingsDivider(m_single));
    QPushButton* second =
        makeListTile({QStringLiteral("grid_view"), t.irrigationSwitchMultipleZones(),
                      t.irrigationAddSecondIrrigationLine(), QStringLiteral("switchToMultipleTile")},
                     m_single);
    // Once the second zone is saved and its editor closes, the read that follows finds two zones
    // and the list replaces this page.
    connect(second, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    singleColumn->addWidget(second);
    m_stack->addWidget(m_single);

    // Two or more: the list, with the add button under it.
    m_list = new QWidget(m_stack);
    auto* listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    QVBoxLayout* rows = nullptr;
    auto* scroll = makeScrollingColumn(m_list, rows, QMargins(0, spacing::s, 0, spacing::s), 0, 760);
    // The rows get a holder of their own, so showList() can empty m_listRows completely without
    // taking away the stretch that keeps the rows at the top.
    auto* rowsHolder = new QWidget(rows->parentWidget());
    m_listRows = new QVBoxLayout(rowsHolder);
    m_listRows->setContentsMargins(0, 0, 0, 0);
    m_listRows->setSpacing(0);
    rows->addWidget(rowsHolder);
    rows->addStretch(1);
    listColumn->addWidget(scroll, 1);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::l);
    footer->addStretch(1);
    auto* add = kitButton(ButtonRole::fab, t.irrigationAddZone(), m_list, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addZoneButton"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    footer->addWidget(add);
    listColumn->addLayout(footer);
    m_stack->addWidget(m_list);

    setBody(m_stack);
    // Comes last, because the answer writes into the widgets built above.
    reload();
}

IrrigationSettingsScreen::~IrrigationSettingsScreen() = default;

// The button belongs to failed reads; with no place to show, the text stands without it.
void IrrigationSettingsScreen::showMessage(const QString& text, bool retry) {
    m_message->setText(text);
    m_retry->setVisible(retry);
    m_stack->setCurrentIndex(kIrrigationMessage);
}

// The page on screen stays while the read runs. Each call takes the next number and its answer is
// compared with m_reads: with reads 1 and 2 under way, answer 1 finds m_reads at 2 and is dropped,
// whichever arrives first.
void IrrigationSettingsScreen::reload() {
    if (!m_container)
        return;
    const int asked = ++m_reads;
    whenAnswered(
        this, m_container->read(faceProvider<IrrigationApi>())->placeZones(),
        [this, asked](IrrigationPlaceZones read) {
            if (asked != m_reads)
                return; // a later read is on its way
            // Stored before showZones(), which tests it and whose showSingle() dereferences it
            // without a test.
            m_property = std::move(read.place);
            showZones(read.zones);
        },
        [this, asked](const Failure& failure) {
            // A late failure is dropped like a late answer, so it can't cover the result of a
            // newer read.
            if (asked == m_reads)
                showMessage(friendlyError(failure), true);
        });
}

// The missing place is handled first, since the pages below need its id. The message page leaves
// m_embedded alone, so a failed refresh followed by a good retry brings back the same editor with
// its typed text.
void IrrigationSettingsScreen::showZones(const std::vector<IrrigationZone>& zones) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_property) {
        showMessage(t.irrigationNoPropertyFinishOnboarding(), false);
        return;
    }
    if (zones.empty())
        showPicker();
    else if (zones.size() == 1)
        showSingle(zones.front());
    else
        showList(zones);
}

void IrrigationSettingsScreen::dropEmbedded() {
    // Forgotten at once, so a later single-zone page never reuses an editor on its way out.
    if (m_embedded)
        m_embedded->deleteLater();
    // deleteLater() keeps the object alive until the event loop runs again, and the QPointer would
    // go on pointing at it until then.
    m_embedded = nullptr;
}

void IrrigationSettingsScreen::showPicker() {
    dropEmbedded();
    m_stack->setCurrentIndex(kIrrigationPicker);
}

// Reuses the editor when its zone id matches: a read returning zone "a" leaves an editor for "a"
// untouched, while zone "b" replaces it. On reuse the freshly read zone is not passed on.
void IrrigationSettingsScreen::showSingle(const IrrigationZone& zone) {
    // The editor keeps what is typed while the page refreshes around it.
    if (!m_embedded || !m_embedded->zone() || m_embedded->zone()->id != zone.id) {
        dropEmbedded();
        // The editor holds this callback, so the page is reached through a QPointer that turns
        // null if the page goes first.
        QPointer<IrrigationSettingsScreen> self(this);
        m_embedded = new ZoneIrrigationScreen({.propertyId = m_property->id,
                                               .zone = zone,
                                               .onSaved =
                                                   [self] {
                                                       if (self)
                                                           self->reload();
                                                   },
                                               .embedded = true},
                                              m_container, m_single);
        m_embedded->setObjectName(QStringLiteral("embeddedZoneEditor"));
        m_singleEditorSlot->addWidget(m_embedded);
    }
    m_stack->setCurrentIndex(kIrrigationSingle);
}

void IrrigationSettingsScreen::showList(const std::vector<IrrigationZone>& zones) {
    dropEmbedded();
    const ColorScheme& s = activeColorScheme();
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here, the widget first because it is reached through the item.
    while (QLayoutItem* item = m_listRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* holder = m_listRows->parentWidget();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const IrrigationZone& zone = zones[i];
        // Dividers go between rows and not around them: three zones get two.
        if (i > 0)
            m_listRows->addWidget(settingsDivider(holder));
        QPushButton* tile =
            makeListTile({QStringLiteral("water_drop"), zone.name, IrrigationZoneRules::summary(zone),
                          QStringLiteral("zoneTile_") + zone.id},
                         holder);
        // A paused zone's drop is drawn in the muted outline colour.
        for (auto* glyph : tile->findChildren<QLabel*>())
            if (glyph->objectName().isEmpty() && !glyph->pixmap().isNull()) {
                // The icon is recognised as the first unnamed label that holds a pixmap. The new
                // name records whether the zone is enabled.
                glyph->setObjectName(zone.isEnabled ? QStringLiteral("zoneEnabledIcon")
                                                    : QStringLiteral("zoneDisabledIcon"));
                if (!zone.isEnabled)
                    glyph->setPixmap(Icons::pixmap(QStringLiteral("water_drop"), 24, s.outline));
                break;
            }
        // Copied for the click handler, because zone refers into a vector that may be gone by the
        // time the tile is clicked.
        const QString id = zone.id;
        connect(tile, &QPushButton::clicked, this, [this, id] { openEditor(id); });
        m_listRows->addWidget(tile);
    }
    m_stack->setCurrentIndex(kIrrigationList);
}

void IrrigationSettingsScreen::createSingleZone() {
    if (!m_container || !m_property || m_creating)
        return;
    m_creating = true; // one zone per press
    whenAnswered(
        this, m_container->read(faceProvider<IrrigationApi>())->createSingleZone(m_property->id),
        [this]() {
            m_creating = false;
            reload();
        },
        [this](const Failure& failure) {
            // Cleared on failure too, otherwise the card would stay dead. The picker remains on
            // screen for another try.
            m_creating = false;
            SnackBar bar;
            bar.text = AppLocalizations::ofOrTemplate().irrigationZoneWasNotCreated(friendlyError(failure));
            showSnackBarNow(SnackBarMessenger::root(), bar);
        });
}

// An id opens that zone and std::nullopt starts a new one. Nothing happens until a place has been
// read.
void IrrigationSettingsScreen::openEditor(const std::optional<QString>& zoneId) {
    if (!m_property)
        return;
    auto* editor = new ZoneIrrigationScreen({.propertyId = m_property->id, .zoneId = zoneId}, m_container);
    QPointer<IrrigationSettingsScreen> self(this);
    // destroyed is emitted however the editor ends, so saving, deleting and plain going back are
    // all followed by a fresh read.
    connect(editor, &QObject::destroyed, this, [self] {
        if (self)
            self->reload();
    });
    HomeTabPages::pushFrom(this, editor);
}

} // namespace vd
