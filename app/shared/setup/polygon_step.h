#pragma once

#include "shared/setup/outline_overlay.h"
#include "shared/setup/wizard_step.h"

class QPointF;

namespace vd {

class SlippyMap;
struct GeoPoint;

// The outline of the property, drawn by tapping its corners on the satellite map; a tap on a
// corner removes it. Page 7 of the wizard (Finish ends the wizard) and the last step of adding a
// location. The corners live here until Finish stores them; Skip stores none.
class PolygonStep : public WizardStep {
    Q_OBJECT
public:
    PolygonStep(StepActions actions, ProviderContainer& container, QWidget* parent = nullptr);
    ~PolygonStep() override;

    SlippyMap* map() const { return m_map; }
    const std::vector<OutlineCorner>& corners() const { return m_overlay.corners(); }
    // A tap on the map at a point and its view position.
    void handleTap(const GeoPoint& point, const QPointF& viewPos);

    // "3 corners"; the one-form where the current language's plural rule picks it.
    static QString cornerCountText(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCorners(std::vector<OutlineCorner> corners);
    // The camera over the record's place and the corners of its stored outline.
    void startFromRecord();

    SlippyMap* m_map;
    OutlineOverlay m_overlay;
    QLabel* m_count;
    QPushButton* m_clear;
    QPushButton* m_finish;
};

} // namespace vd
