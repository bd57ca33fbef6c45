/*
 * Lets the user set a map point by searching for an address or typing coordinates, by the device's
 * position, by tapping the map or by dropping a pin at its centre. These all end in report(),
 * which only calls the owner's callback; the display changes when the owner hands the point back
 * through setPoint(). That runs showStatus(), which updates the text and shows or hides the map.
 * Searches and position requests may answer later, so their handlers hold a QPointer to the field,
 * while m_searching and m_capturing decide what showBusy() shows.
 */
#include "shared/location/gps_field.h"

#include "data/services/locations/public/places_api.h"
#include "l10n/app_localizations.h"
#include "platform/http_error.h"
#include "platform/location_plugin.h"
#include "platform/platform.h"
#include "shared/answered.h"
#include "shared/device_position.h"
#include "shared/icons.h"
#include "shared/location/coordinate_text.h"
#include "shared/map/slippy_map.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kMapHeight = 280;
// Both zooms must stay within the 12 to 20 that showMap() allows. A search result opens one level
// wider than an exact point, which on a web map means twice the distance across.
constexpr double kPointZoom = 19;
constexpr double kSearchZoom = 18;

// The white "+" over the map's centre; it lets every touch through to the map.
class Crosshair : public QWidget {
public:
    explicit Crosshair(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor white(Qt::white);
        white.setAlphaF(0.7);
        p.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap));
        // The inset leaves room for the round line ends: in the 36 px square the arms run from 3
        // to 33, and the 3 px pen reaches 1.5 px beyond each end.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    }
};

// Keeps the crosshair at the centre and the drop button at the bottom centre of the map.
class MapChrome : public QObject {
public:
    // The map is the parent, so this helper is deleted with it and needs no other owner. Crosshair
    // and button must be children of the map, because place() positions them in its coordinates.
    MapChrome(QWidget* map, QWidget* crosshair, QWidget* button)
        : QObject(map)
        , m_map(map)
        , m_crosshair(crosshair)
        , m_button(button) {
        map->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The map's size is not final when the helper is created, so placing again on Resize and
        // Show is what centres the two widgets.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            place();
        // Returning false lets the map handle the event as well.
        return false;
    }

private:
    void place() {
        const QRect r = m_map->rect();
        // On a 400 x 280 map the centre is (199, 139), so the 36 px crosshair goes to (181, 121).
        m_crosshair->move(r.center() - QPoint(m_crosshair->width() / 2, m_crosshair->height() / 2));
        // The button is fitted to its text first, since its width is needed to centre it: 160 px
        // wide on a 400 px map gives x = 120.
        m_button->adjustSize();
        m_button->move((r.width() - m_button->width()) / 2, r.height() - m_button->height() - spacing::m);
        m_crosshair->raise();
        m_button->raise();
    }
    QWidget* m_map;
    QWidget* m_crosshair;
    QWidget* m_button;
};

// Plain text is forced because QLabel otherwise guesses the format, and an error or a searched
// text containing tags would be rendered as markup.
QLabel* wrappedLabel(TypeRole role, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(typeFont(role));
    alignToReadingEdge(label);
    return label;
}

// There are three cases: a point, an error, or neither, which means that the search worked but
// found nothing.
struct SearchOutcome {
    std::optional<GeoPoint> point;
    QString error; // empty unless the search itself failed
};

// What a geocoder answer means for the field.
SearchOutcome gpsSearchOutcome(const Result<std::optional<GeocodeResult>>& answer) {
    if (answer.ok()) {
        if (!answer.value())
            return {};
        return {GeoPoint{answer.value()->latitude, answer.value()->longitude}, {}};
    }
    const Failure& failure = answer.failure();
    const auto& network = failure.network;
    // Only an HTTP failure that counts as offline gets the friendly "unreachable" text; other
    // failures show their own wording.
    if (network && network->source == NetworkFailure::Source::http && network->isOffline())
        return {std::nullopt, AppLocalizations::ofOrTemplate().gpsSearchUnreachable()};
    // The error names the address without its query, so the searched text is never shown.
    return {std::nullopt, failure.errorText.isEmpty() ? failure.message : failure.errorText};
}

// Typed coordinates are taken as they are (answered on a later turn all the same), anything else
// goes to the geocoder.
QFuture<Result<std::optional<GeocodeResult>>> startGpsSearch(const QString& text) {
    // "51.5, -0.12" becomes a finished result with those two values and needs no places service,
    // so typed coordinates work even where address search is not available.
    if (auto typed = parseCoordinateText(text))
        return QtFuture::makeReadyFuture(
            Result<std::optional<GeocodeResult>>(GeocodeResult{typed->latitude, typed->longitude}));
    const auto places = currentFace<PlacesApi>();
    // Without a places service the search still gets an answer, a failure, so the caller's handler
    // runs and its spinner stops.
    if (!places)
        return QtFuture::makeReadyFuture(Result<std::optional<GeocodeResult>>(noScopeFailure()));
    return places->findAddress(text);
}
} // namespace

GpsField::GpsField(std::optional<double> latitude, std::optional<double> longitude, ChangeCallback onChange,
                   QWidget* parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_latitude(latitude)
    , m_longitude(longitude)
    , m_location(Platform::get<LocationPlugin>()) {
    // The order matters: buildUi() creates the widgets that the three calls after it dereference.
    setObjectName(QStringLiteral("gpsField"));
    buildUi();
    retranslate();
    showStatus();
    showBusy();
}

void GpsField::buildUi() {
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(spacing::xs);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("gpsSearchBox"));
    m_searchBox->addAction(Icons::icon(QStringLiteral("search"), 20, s.onSurfaceVariant),
                           QLineEdit::LeadingPosition);
    m_searchBox->setClearButtonEnabled(true);
    searchRow->addWidget(m_searchBox, 1);
    m_searchSpinner = new ProgressRing(this, 20, 2.5);
    m_searchSpinner->setObjectName(QStringLiteral("gpsSearchSpinner"));
    searchRow->addWidget(m_searchSpinner);
    m_searchButton = new QToolButton(this);
    m_searchButton->setObjectName(QStringLiteral("gpsSearchButton"));
    m_searchButton->setAutoRaise(true);
    m_searchButton->setIconSize({24, 24});
    searchRow->addWidget(m_searchButton);
    column->addLayout(searchRow);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &GpsField::search);
    connect(m_searchButton, &QToolButton::clicked, this, &GpsField::search);

    auto* status = new QFrame(this);
    status->setObjectName(QStringLiteral("gpsStatus"));
    setOutlineRole(status, OutlineRole::variant, radius::small);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(spacing::m, spacing::xs, spacing::xs, spacing::xs);
    statusRow->setSpacing(spacing::s);
    m_statusIcon = new QLabel(status);
    m_statusIcon->setFixedSize(20, 20);
    statusRow->addWidget(m_statusIcon);
    m_statusText = wrappedLabel(TypeRole::bodyMedium, status);
    m_statusText->setObjectName(QStringLiteral("gpsStatusText"));
    statusRow->addWidget(m_statusText, 1);
    m_clearButton = new QToolButton(status);
    m_clearButton->setObjectName(QStringLiteral("gpsClearButton"));
    m_clearButton->setAutoRaise(true);
    m_clearButton->setIcon(Icons::icon(QStringLiteral("close"), 20));
    m_clearButton->setMinimumSize(32, 32);
    statusRow->addWidget(m_clearButton);
    column->addWidget(status);
    // Clearing only reports an empty point; the text and the map stay until the owner answers with
    // setPoint().
    connect(m_clearButton, &QToolButton::clicked, this, [this] { report(std::nullopt, std::nullopt); });

    m_currentButton = new QPushButton(this);
    m_currentButton->setObjectName(QStringLiteral("gpsCurrentLocationButton"));
    m_currentButton->setProperty("role", "outlined");
    m_currentButton->setIcon(Icons::icon(QStringLiteral("my_location"), 18, s.primary));
    m_currentButton->setMinimumHeight(40);
    // A layout inside the button places the spinner at the leading edge, over the spot the
    // button's own icon leaves free while a capture runs. The button still paints its text itself.
    auto* currentLayout = new QHBoxLayout(m_currentButton);
    currentLayout->setContentsMargins(spacing::l, 0, 0, 0);
    m_captureSpinner = new ProgressRing(m_currentButton, 18, 2);
    currentLayout->addWidget(m_captureSpinner, 0, Qt::AlignVCenter);
    currentLayout->addStretch(1);
    column->addWidget(m_currentButton);
    connect(m_currentButton, &QPushButton::clicked, this, &GpsField::useCurrentLocation);

    m_mapBlock = new QWidget(this);
    m_mapBlock->setObjectName(QStringLiteral("gpsMapBlock"));
    auto* mapColumn = new QVBoxLayout(m_mapBlock);
    mapColumn->setContentsMargins(0, 0, 0, 0);
    mapColumn->setSpacing(spacing::xs);
    m_caption = wrappedLabel(TypeRole::bodySmall, m_mapBlock);
    m_caption->setObjectName(QStringLiteral("gpsMapCaption"));
    setLabelColor(m_caption, s.onSurfaceVariant);
    mapColumn->addWidget(m_caption);
    // Hidden explicitly, because showMap() reads this state to tell that the map is about to
    // appear and needs its camera set.
    m_mapBlock->hide();
    column->addWidget(m_mapBlock);

    m_error = wrappedLabel(TypeRole::bodySmall, this);
    m_error->setObjectName(QStringLiteral("gpsError"));
    setLabelColor(m_error, s.error);
    m_error->hide();
    column->addWidget(m_error);
}

// Sets every text that depends on the language, and the arrow that depends on the reading
// direction. It runs once from the constructor and again on each change, so new translated texts
// belong here and not only in buildUi().
void GpsField::retranslate() {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    m_searchBox->setPlaceholderText(t.gpsSearchHint());
    m_searchButton->setToolTip(t.gpsSearchTooltip());
    m_searchButton->setAccessibleName(t.gpsSearchTooltip());
    // The arrow points the way text runs.
    m_searchButton->setIcon(Icons::icon(
        layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
        24, activeColorScheme().primary));
    m_clearButton->setToolTip(t.gpsClearTooltip());
    m_clearButton->setAccessibleName(t.gpsClearTooltip());
    m_currentButton->setText(t.gpsUseCurrentLocation());
    m_caption->setText(inReadingDirection(t.gpsMapCaption()));
    // The drop button is created with the map, so it is null until a first point has been shown.
    if (m_dropButton)
        m_dropButton->setText(t.gpsDropPinAtCenter());
    // The "no pin" text is translated too, and showStatus() is what sets it.
    showStatus();
}

void GpsField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The owner's way in. It does not call the change callback, so an owner may call it from inside
// that callback without starting a loop.
void GpsField::setPoint(std::optional<double> latitude, std::optional<double> longitude) {
    m_latitude = latitude;
    m_longitude = longitude;
    showStatus();
}

// Only the label's own hidden flag decides in the end: an error set before the field is on screen
// is not yet visible but also not hidden, and so is still returned.
QString GpsField::errorText() const {
    return m_error->isVisible() || !m_error->isHidden() ? m_error->text() : QString();
}

// Redraws everything that follows from the stored point. The two optionals are dereferenced only
// when hasPoint() is true.
void GpsField::showStatus() {
    const ColorScheme& s = activeColorScheme();
    const bool set = hasPoint();
    m_statusIcon->setPixmap(set ? Icons::pixmap(QStringLiteral("gps_fixed"), 20, s.primary)
                                : Icons::pixmap(QStringLiteral("location_disabled"), 20, s.outline));
    m_statusText->setText(set ? formatCoordinates(*m_latitude, *m_longitude)
                              : AppLocalizations::ofOrTemplate().gpsNoPin());
    setLabelColor(m_statusText, set ? s.onSurface : s.outline);
    m_clearButton->setVisible(set);
    // Hiding keeps the map object, so a later point reuses it rather than building a new one.
    if (set)
        showMap();
    else
        m_mapBlock->hide();
}

// Call only with both coordinates set, as they are dereferenced at once. The map is built on the
// first call, so a field that never has a point never creates one.
void GpsField::showMap() {
    const GeoPoint point{*m_latitude, *m_longitude};
    if (!m_map) {
        m_map = new SlippyMap(m_mapBlock);
        m_map->setObjectName(QStringLiteral("gpsMap"));
        m_map->setFixedHeight(kMapHeight);
        m_map->setZoomLimits(12, 20);
        m_map->setCornerRadius(radius::medium);
        // Index 0 puts the map above the caption. The cast relies on buildUi() giving this block a
        // QVBoxLayout.
        static_cast<QVBoxLayout*>(m_mapBlock->layout())->insertWidget(0, m_map);
        auto* crosshair = new Crosshair(m_map);
        m_dropButton = new QPushButton(AppLocalizations::ofOrTemplate().gpsDropPinAtCenter(), m_map);
        m_dropButton->setObjectName(QStringLiteral("gpsDropPinButton"));
        const ColorScheme& s = activeColorScheme();
        m_dropButton->setIcon(Icons::icon(QStringLiteral("center_focus_strong"), 18, s.onSecondaryContainer));
        m_dropButton->setFixedHeight(32);
        m_dropButton->setProperty("role", QStringLiteral("tonal"));
        m_dropButton->setProperty("compact", true);
        m_dropButton->setCursor(Qt::PointingHandCursor);
        // Not kept in a variable because the map owns it.
        new MapChrome(m_map, crosshair, m_dropButton);
        connect(m_map, &SlippyMap::tapped, this, [this](const GeoPoint& tapped, const QPointF&) {
            report(tapped.latitude, tapped.longitude);
        });
        // The centre is read at the moment of the click, so the pin lands under the crosshair
        // wherever the map has been dragged.
        connect(m_dropButton, &QPushButton::clicked, this, [this] {
            const GeoPoint c = m_map->center();
            report(c.latitude, c.longitude);
        });
    }
    // The camera opens on the point only when the map appears; later points move the pin alone.
    if (m_mapBlock->isHidden())
        m_map->setCamera(point, kPointZoom);
    m_map->setPin(point);
    // Shown last: showing the block before the hidden check above would leave the camera unset.
    // Clearing the point hides the block again, so the next point is centred anew.
    m_mapBlock->show();
}

// Search and capture are independent, so each has its own flag and spinner. Call this after
// changing either flag.
void GpsField::showBusy() {
    m_searchSpinner->setVisible(m_searching);
    m_searchButton->setVisible(!m_searching);
    m_currentButton->setEnabled(!m_capturing);
    m_captureSpinner->setVisible(m_capturing);
    // The icon is removed while the spinner turns, since both sit at the start of the button.
    if (m_capturing)
        m_currentButton->setIcon(QIcon());
    else
        m_currentButton->setIcon(Icons::icon(QStringLiteral("my_location"), 18, activeColorScheme().primary));
}

// An empty text hides the label, so it takes no space in the column.
void GpsField::setError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// Does not touch m_latitude or m_longitude: the owner holds the value and may decline the change.
// The callback may also delete this field, so code that goes on after a report must check that it
// still exists.
void GpsField::report(std::optional<double> latitude, std::optional<double> longitude) {
    if (m_onChange)
        m_onChange(latitude, longitude);
}

void GpsField::moveCamera(const GeoPoint& point, double zoom) {
    // With no point before there is no map yet; the form's new point opens it on the spot.
    if (m_map)
        m_map->setCamera(point, zoom);
}

// Started by Enter or the arrow button. Blank input is ignored and leaves an earlier error in
// place.
void GpsField::search() {
    const QString text = m_searchBox->text().trimmed();
    if (text.isEmpty())
        return;
    m_searching = true;
    setError({});
    showBusy();
    QPointer<GpsField> self(this);
    // The searched text is captured by value, so a "no match" message names what was searched even
    // if the box has been edited since.
    whenAnswered(this, startGpsSearch(text),
                 [self, text](const Result<std::optional<GeocodeResult>>& answer) {
                     const SearchOutcome outcome = gpsSearchOutcome(answer);
                     const AppLocalizations& t = AppLocalizations::ofOrTemplate();
                     if (!outcome.error.isEmpty()) {
                         self->setError(t.gpsSearchFailed(outcome.error));
                     } else if (!outcome.point) {
                         self->setError(t.gpsNoMatch(text));
                     } else {
                         self->report(outcome.point->latitude, outcome.point->longitude);
                         // Reporting comes before the camera move because an owner that answers at
                         // once creates the map in between; the move then changes its zoom from 19
                         // to 18.
                         if (self)
                             self->moveCamera(*outcome.point, kSearchZoom);
                     }
                     if (!self)
                         return;
                     // Cleared before searchFinished is emitted, so a listener finds the field
                     // idle again.
                     self->m_searching = false;
                     self->showBusy();
                     Q_EMIT self->searchFinished();
                 });
}

// Asks the plugin for one position. The flag turns away a second request while one is running, and
// every outcome handled below resets it through finish(), except when the field is gone.
void GpsField::useCurrentLocation() {
    if (m_capturing)
        return;
    m_capturing = true;
    setError({});
    showBusy();
    // Shared ending for all outcomes. It captures the bare this pointer, so the later answer must
    // test self before calling it. An empty error changes no text, as the old one was cleared at
    // the start.
    auto finish = [this](const QString& error) {
        if (!error.isEmpty())
            setError(error);
        m_capturing = false;
        showBusy();
        Q_EMIT captureFinished();
    };
    // Here captureFinished is emitted before this function returns, so a listener has to be
    // connected before the call.
    if (!m_location) {
        finish(AppLocalizations::ofOrTemplate().gpsNoLocationService());
        return;
    }
    QPointer<GpsField> self(this);
    m_location->requestPosition(kPositionTimeoutMs, this,
                                [self, finish](const LocationPlugin::Answer& answer) {
                                    if (!self)
                                        return;
                                    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
                                    using Outcome = LocationPlugin::Outcome;
                                    switch (answer.outcome) {
                                    case Outcome::position: {
                                        const GeoPoint point{answer.latitude, answer.longitude};
                                        // Same order as in search(): the owner hears first, then
                                        // self is tested again, then the camera moves. The zoom is
                                        // 19 here, as a device position is taken as an exact
                                        // point.
                                        self->report(point.latitude, point.longitude);
                                        if (!self)
                                            return;
                                        self->moveCamera(point, kPointZoom);
                                        finish({});
                                        return;
                                    }
                                    case Outcome::noService:
                                        finish(t.gpsNoLocationService());
                                        return;
                                    case Outcome::serviceOff:
                                        finish(t.gpsServiceOff());
                                        return;
                                    case Outcome::permissionDenied:
                                        finish(t.gpsPermissionDenied());
                                        return;
                                    // The reason is wrapped in the general "failed" sentence, as
                                    // is the plugin's own error in the next case.
                                    case Outcome::timedOut:
                                        finish(t.gpsFailed(t.gpsNoFixInTime()));
                                        return;
                                    case Outcome::failed:
                                        finish(t.gpsFailed(answer.error));
                                        return;
                                    }
                                });
}

} // namespace vd
