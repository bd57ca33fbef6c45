#pragma once

#include <QString>

namespace vd {

// A fresh random row id: a version 4 UUID in lower case without braces.
QString newUuid();

} // namespace vd
