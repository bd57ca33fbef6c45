#pragma once

#include "data/services/apiary/public/hive_weather_surface.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace vd {

// How the weather has treated the bees: flyable days against the normal, a strip of them by
// month, the recent rain and drought, and seasonal warnings. Takes no room without a surface.
class HivesWeatherSection : public QWidget {
    Q_OBJECT
public:
    explicit HivesWeatherSection(QWidget* parent = nullptr);
    void setSurface(std::optional<HiveWeatherSurface> surface, bool metric);
    void setNotes(std::optional<SeasonalNotes> notes);

    // "D1 drought  ·  0.43 in of rain in two weeks, well below normal"; empty for nothing to say.
    // Metric profiles read the rain in millimetres.
    static QString moistureText(const MoistureReadout& moisture, bool metric);
    // "9", "9 / ~14" or "—".
    static QString figureText(std::optional<int> days, std::optional<int> normal);

private:
    void rebuild();

    std::optional<HiveWeatherSurface> m_surface;
    std::optional<SeasonalNotes> m_notes;
    bool m_metric = false;
    QVBoxLayout* m_column = nullptr;
};

} // namespace vd
