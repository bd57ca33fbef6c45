/*
 * Builds one tile per weather station service and redraws the tiles from two members: which keys
 * are stored and which station is chosen. The keys come in through the constructor and are
 * refreshed by a provider subscription, while the chosen station is asked from the ApiKeysApi face
 * and arrives later; both paths end in showTiles. A tap goes through tapped, which either opens a
 * key dialog by way of configure or hands the new choice to setActive. The member changes after
 * the write has succeeded, so a failed write leaves the tiles as they were.
 */
#include "features/settings/keys/weather_category_screen.h"
#include "l10n/app_localizations.h"

#include "data/services/api_keys/public/api_keys_api.h"
#include "data/services/weather/public/station_provider.h"
#include "features/settings/keys/key_dialogs.h"
#include "features/settings/settings_providers.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/scrolling_column.h"
#include "shared/settings_rows.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace vd {

namespace {

// The id ties the parts together: it goes into the object names, into StationProvider::hasKeys and
// into the comparisons in configure, so a new or renamed id has to be followed through there.
struct Station {
    const char* id;
    QString name;
};
std::vector<Station> stations() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return {
        {"ambient", t.settingsAmbientWeather()},
        {"weatherflow", t.settingsWeatherflowTempest()},
        {"davis", t.settingsDavisWeatherlink()},
        {"netatmo", t.settingsNetatmo()},
    };
}

// A small rounded label in one of the theme's container colour pairs.
class Chip : public QLabel {
public:
    explicit Chip(QWidget* parent)
        : QLabel(parent) {
        setObjectName(QStringLiteral("stationChip"));
        setFont(typeFont(TypeRole::labelSmall));
        setContentsMargins(spacing::s, 2, spacing::s, 2);
        // Mouse events pass through the label to the row beneath, so a click on the chip counts as
        // a click on the tile.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Empty text hides the chip, which is how showTiles clears it; the colours do not matter then,
    // so that call passes default ones.
    void setChip(const QString& text, const QColor& fill, const QColor& ink) {
        setText(text);
        m_fill = fill;
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ink);
        setPalette(pal);
        setVisible(!text.isEmpty());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        // Half the height as radius turns both ends into half circles: a chip 20 pixels high gets
        // a radius of 10.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // The painter has to end before QLabel paints, because a widget takes one active painter
        // at a time. The fill comes first so that the text lies on top of it.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
};

void sayWeather(const QString& text) {
    showSnackBarNow(SnackBarMessenger::root(), text);
}

} // namespace

// Static and fed with the map, so the same test decides both how a tile looks and what a tap on it
// does.
bool WeatherCategoryScreen::configured(const QString& serviceId, const KeyPresence& presence) {
    return StationProvider::hasKeys(serviceId, presence);
}

// Without a container argument the current one is used, and that may be null too: the tiles then
// show the presence passed in, and nothing is read or written.
WeatherCategoryScreen::WeatherCategoryScreen(KeyPresence presence, ProviderContainer* container,
                                             QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().settingsWeatherStation(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_presence(std::move(presence)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("weatherCategoryScreen"));
    const ColorScheme& s = activeColorScheme();
    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 760);
    QWidget* content = column->parentWidget();
    column->addWidget(plainTextLabel(t.settingsOneStationActiveTime(), TypeRole::bodySmall,
                                     s.onSurfaceVariant, content, QStringLiteral("keysIntro")));
    auto* card = new SettingsCard(content, QStringLiteral("stationsCard"));
    for (const Station& station : stations()) {
        const QString id = QString::fromLatin1(station.id);
        auto* row = new SettingsRow(station.name, {}, SettingsRow::Trailing::none, card,
                                    QStringLiteral("station_") + id, QStringLiteral("lock_open"));
        auto* chip = new Chip(row);
        chip->hide();
        row->addTrailingWidget(chip);
        auto* configureButton = new QToolButton(row);
        configureButton->setObjectName(QStringLiteral("configure_") + id);
        configureButton->setAutoRaise(true);
        configureButton->setIcon(Icons::icon(QStringLiteral("edit"), 24, s.onSurfaceVariant));
        configureButton->setToolTip(t.settingsConfigure());
        configureButton->setAccessibleName(t.settingsConfigure());
        // The id is captured by value because the local is gone by the time of a click. The button
        // takes its own clicks, so it opens the dialog even where a tap on the row would switch
        // the station.
        connect(configureButton, &QToolButton::clicked, this, [this, id] { configure(id); });
        row->addTrailingWidget(configureButton);
        connect(row, &QAbstractButton::clicked, this, [this, id] { tapped(id); });
        card->addRow(row);
        // The row and the chip belong to their Qt parents; the tile merely points at them so that
        // showTiles can restyle them in place.
        m_tiles.push_back({id, row, chip});
    }
    column->addWidget(card);
    column->addStretch(1);
    setBody(scroll);
    // Drawn once before any answer arrives, with the presence passed in and no station marked.
    showTiles();
    if (!m_container)
        return;
    // Loading and error states are passed over, so the tiles keep the last known presence instead
    // of falling back to unconfigured.
    m_subscriptions.push_back(m_container->listen(
        apiKeyPresenceProvider,
        [this](const AsyncValue<KeyPresence>& v) {
            if (v.hasValue()) {
                m_presence = *v.valueOrNull();
                showTiles();
            }
        },
        false));
    whenAnswered(
        this, m_container->read(faceProvider<ApiKeysApi>())->shownStation(),
        [this](const std::optional<QString>& station) {
            m_active = station;
            showTiles();
        },
        [](const Failure&) {}); // no station is marked active
}

WeatherCategoryScreen::~WeatherCategoryScreen() = default;

// Safe to call repeatedly, since it sets icon, subtitle, colour and chip anew for each tile and
// keeps nothing from the previous pass.
void WeatherCategoryScreen::showTiles() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    for (const Tile& tile : m_tiles) {
        const bool ready = configured(tile.id, m_presence);
        tile.row->setIcon(ready ? QStringLiteral("lock") : QStringLiteral("lock_open"),
                          ready ? s.primary : s.outline);
        tile.row->setSubtitle(ready ? t.settingsConfigured() : t.settingsNotConfiguredClickKey());
        tile.row->setSubtitleColor(ready ? s.primary : s.onSurfaceVariant);
        // The header declares the member as a QLabel because Chip is local to this source file;
        // the constructor stores nothing but Chips here, which makes the cast valid.
        auto* chip = static_cast<Chip*>(tile.chip);
        // An empty m_active differs from any id, so no chip shows until a station is known. With
        // "davis" chosen and its keys missing, the davis tile gets the error chip and the other
        // three get none.
        if (m_active != tile.id)
            chip->setChip(QString(), {}, {});
        else if (ready)
            chip->setChip(t.settingsActive(), s.primaryContainer, s.onPrimaryContainer);
        else
            chip->setChip(t.settingsSelectedKeyMissing(), s.errorContainer, s.onErrorContainer);
    }
}

// A tile without its keys leads to the key dialog and leaves the choice alone, so a station can be
// chosen here once its keys are stored.
void WeatherCategoryScreen::tapped(const QString& serviceId) {
    if (!configured(serviceId, m_presence)) {
        configure(serviceId);
        return;
    }
    // With "davis" active, a tap on davis passes nullopt and clears the choice, while a tap on
    // ambient passes "ambient" and replaces it.
    setActive(m_active == serviceId ? std::nullopt : std::optional<QString>(serviceId));
}

// An empty id stands for no station. On failure m_active is untouched and a snack bar tells the
// user.
void WeatherCategoryScreen::setActive(const std::optional<QString>& serviceId) {
    if (!m_container)
        return;
    whenAnswered(
        this, m_container->read(faceProvider<ApiKeysApi>())->chooseStation(serviceId),
        [this, serviceId]() {
            m_active = serviceId;
            showTiles();
        },
        [](const Failure&) { sayWeather(AppLocalizations::ofOrTemplate().settingsStationChoiceWasNot()); });
}

// The id is taken by value because the coroutine outlives the click that started it; a reference
// would dangle after the first suspension.
QCoro::Task<> WeatherCategoryScreen::configure(QString serviceId) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The screen can be closed while the dialog is open, so after the wait its members may be
    // reached through this pointer alone.
    QPointer<WeatherCategoryScreen> self(this);
    if (serviceId == QLatin1String("ambient")) {
        auto dialog = configureAmbient(this, m_container);
        co_await dialog;
    } else if (serviceId == QLatin1String("davis")) {
        auto dialog = configureDavis(this, m_container);
        co_await dialog;
    } else if (serviceId == QLatin1String("weatherflow")) {
        const KeyField field{ApiProvider::weatherflowToken, t.settingsWeatherflowPersonalAccessToken(),
                             t.settingsFeedTempestStationReadings(), t.settingsToken()};
        auto dialog = editKey(this, m_container, field);
        co_await dialog;
    } else {
        // This branch takes whatever id was not matched above, which is "netatmo" for the present
        // tiles; a further station needs a branch of its own before it.
        const KeyField field{ApiProvider::netatmoAccessToken, t.settingsNetatmoAccessToken(),
                             t.settingsFeedNetatmoStationReadings(), t.settingsAccessToken()};
        auto dialog = editKey(this, m_container, field);
        co_await dialog;
    }
    // Runs after a cancelled dialog as well, as the outcome is not looked at; the presence is
    // simply read again.
    if (self && self->m_container)
        self->m_container->invalidate(apiKeyPresenceProvider);
}

} // namespace vd
