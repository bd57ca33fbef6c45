#pragma once

// The card that shows a place a look-up found: its name, "Coordinates: <lat>, <lon>" with five
// decimals each, and an optional bold zone line. Usage:
//   auto* card = new PlaceCard(this);   // objectName "placeCard", hidden until shown
//   card->showPlace(name, 40.0, -100.0, t.placeHardinessZone(QStringLiteral("6a")));

#include <QFrame>
#include <optional>

class QLabel;

namespace vd {

class PlaceCard : public QFrame {
    Q_OBJECT
public:
    explicit PlaceCard(QWidget* parent = nullptr);
    void showPlace(const std::optional<QString>& name, double latitude, double longitude,
                   const std::optional<QString>& zoneLine);
    void clear();

    QString nameText() const;
    QString coordinatesText() const;
    // Empty when no zone line is shown.
    QString zoneText() const;

private:
    QLabel* m_name;
    QLabel* m_coordinates;
    QLabel* m_zone;
};

} // namespace vd
