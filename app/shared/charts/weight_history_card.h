#pragma once

// A card with the latest weight, its change since the one before, the date and a small chart of
// every weighing (bars or a line, with the chart style switch). Takes no room without points.
// Usage: layout->addWidget(new WeightHistoryCard(points, tr("Weight"), this));

#include <QDateTime>
#include <QFrame>
#include <optional>
#include <vector>

class QLabel;

namespace vd {

class ProviderContainer;

struct WeightPoint {
    QDateTime date;
    std::optional<QString> unit;
    double value = 0;
};

class WeightHistoryCard : public QFrame {
    Q_OBJECT
public:
    // Points oldest first.
    WeightHistoryCard(std::vector<WeightPoint> points, QString title, QWidget* parent = nullptr,
                      ProviderContainer* container = nullptr);

    // Whole numbers without decimals (12, -2), any other value with one (12.5, 12.0 for 12.04).
    static QString formatValue(double value);
    // "+0.5" for a gain or no change, "-0.5" for a loss.
    static QString formatChange(double change);
};

} // namespace vd
