#pragma once

namespace vd {

// How placing a planting into a plot changes where it grows. Not stored: the mark-planted sheet
// picks one and writes the planting's growing medium and hydroponic system from it.
enum class PlacedEnvironment {
    unchanged,      // medium and hydroponic system stay
    toSoil,         // the planting now grows in soil
    toSoillessPlot, // the planting now grows in a plot with a soilless medium
};

} // namespace vd
