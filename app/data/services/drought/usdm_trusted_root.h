#pragma once

#include <QByteArray>

namespace vd {

// The one extra root the drought monitor's client trusts besides the system's, as PEM text.
QByteArray usdmTrustedRootPem();

} // namespace vd
