#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vd {

class LocationPlugin;
class ProgressRing;
class SlippyMap;
struct GeoPoint;

// The one form field that gives a record a pin. The form owns the point: it builds the field with
// its pair, hears every change through the callback and hands the new pair back with setPoint().
//
//     auto* gps = new GpsField(plant.latitude, plant.longitude, [this](auto lat, auto lon) {
//         m_lat = lat; m_lon = lon;
//         m_gps->setPoint(lat, lon);
//     }, this);
//
// Ways in: an address or place search (the geocoder; typed coordinates such as "51.5, -0.12" are
// taken as they are), the device's position where it has a location service, a tap on the
// satellite map or "Drop pin at center". Every failure is one line of text under the field.
class GpsField : public QWidget {
    Q_OBJECT
public:
    using ChangeCallback =
        std::function<void(std::optional<double> latitude, std::optional<double> longitude)>;

    GpsField(std::optional<double> latitude, std::optional<double> longitude, ChangeCallback onChange,
             QWidget* parent = nullptr);

    // The form's pair; the point counts as set only when both are present. Moves the pin, never
    // the camera (the map opens on the point when it first appears).
    void setPoint(std::optional<double> latitude, std::optional<double> longitude);
    bool hasPoint() const { return m_latitude && m_longitude; }

    // Starts the search for the text in the search box (the arrow button and Enter do the same).
    void search();
    // Asks the device for its position.
    void useCurrentLocation();

    bool isSearching() const { return m_searching; }
    bool isCapturing() const { return m_capturing; }
    // The last failure, or empty.
    QString errorText() const;
    // The embedded map while it shows; null before.
    SlippyMap* map() const { return m_map; }

    // Where the position comes from (tests); the registered plug-in otherwise.
    void setLocationSource(std::shared_ptr<LocationPlugin> source) { m_location = std::move(source); }

Q_SIGNALS:
    // A search or a position request ended (tests, screens that wait for it).
    void searchFinished();
    void captureFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildUi();
    void retranslate();
    void showStatus();
    void showMap();
    void showBusy();
    void setError(const QString& text);
    void report(std::optional<double> latitude, std::optional<double> longitude);
    void moveCamera(const GeoPoint& point, double zoom);

    ChangeCallback m_onChange;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    std::shared_ptr<LocationPlugin> m_location;
    bool m_searching = false;
    bool m_capturing = false;

    QLineEdit* m_searchBox = nullptr;
    QToolButton* m_searchButton = nullptr;
    ProgressRing* m_searchSpinner = nullptr;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_statusText = nullptr;
    QToolButton* m_clearButton = nullptr;
    QPushButton* m_currentButton = nullptr;
    ProgressRing* m_captureSpinner = nullptr;
    QWidget* m_mapBlock = nullptr;
    SlippyMap* m_map = nullptr;
    QPushButton* m_dropButton = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace vd
