#pragma once

#include "shared/map/map_overlay.h"
#include "shared/setup/wizard_data.h"

#include <QColor>
#include <optional>
#include <vector>

namespace vd {

// The property outline over the map: with three corners or more the polygon through them in
// order (filled with the primary colour at 25 %, outlined in it), and on every corner a white
// 24 px disc with a 3 px primary ring showing its number from 1.
class OutlineOverlay : public MapOverlay {
public:
    static constexpr double kHitRadius = 28;

    void setCorners(std::vector<OutlineCorner> corners) { m_corners = std::move(corners); }
    const std::vector<OutlineCorner>& corners() const { return m_corners; }
    void setColor(const QColor& color) { m_color = color; }

    void paint(QPainter& painter, const MapProjection& projection) override;

    // The corner nearest to a view position and closer than 28 px (exactly 28 is a miss); of
    // corners at the same distance, the one placed first.
    static std::optional<int> findVertexNearPixel(const std::vector<OutlineCorner>& corners,
                                                  const QPointF& viewPos, const MapProjection& projection);

private:
    std::vector<OutlineCorner> m_corners;
    QColor m_color;
};

} // namespace vd
