#pragma once

#include "shared/rounded_box.h"

#include <functional>

namespace vd {

// An area of a planning card the user taps: a pick card, or the part of a card that opens a page.
// Painted as a rounded box; with no fill (the default) it paints nothing. No tap, no pointer.
class TapArea : public RoundedBox {
public:
    TapArea(std::function<void()> tap, QWidget* parent, const QColor& fill = {}, qreal radius = 0);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_tap;
};

} // namespace vd
