#pragma once

#include "platform/location_plugin.h"

namespace vd {

// The position service through Qt Positioning (GeoClue on Linux desktops). Without a positioning
// back end the answer is noService at once.
class QtPositioningLocation : public LocationPlugin {
public:
    void requestPosition(int timeoutMs, QObject* context, std::function<void(const Answer&)> done) override;
};

} // namespace vd
