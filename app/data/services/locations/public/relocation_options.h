#pragma once

#include <QString>
#include <vector>

namespace vd {

// A plot whose growing medium is not soil: it can move whole, with its plantings.
struct MovablePlot {
    QString id;
    QString name;
    int plantingCount = 0;
};

enum class MovablePlantingKind { nursery, inGround, soilless };

struct MovablePlanting {
    QString id;
    QString label;
    MovablePlantingKind kind = MovablePlantingKind::inGround;
    bool preselected = false;
};

// What the active place holds that can come along. Rows without a place count as the active
// place's: the move gives them to it.
struct RelocationOptions {
    QString propertyName;
    int hiveCount = 0;
    int apiaryCount = 0;
    int flockCount = 0;
    int birdCount = 0;
    int livestockCount = 0;
    int fertigationSetupCount = 0;
    std::vector<MovablePlanting> plantings;
    std::vector<MovablePlot> movablePlots;
    int plotsStayingCount = 0;
    int inGroundPlantingCount = 0;
};

} // namespace vd
