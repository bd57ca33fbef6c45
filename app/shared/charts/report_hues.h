#pragma once

#include <QColor>

namespace vd {

// The reports' fixed hues, the same in every theme: honey and the medium-confidence badge in
// amber, the fifth series of a chart in purple.
inline QColor reportAmber() {
    return QColor(0xE6, 0x7E, 0x22);
}
inline QColor reportPurple() {
    return QColor(0x8E, 0x44, 0xAD);
}

} // namespace vd
