#pragma once

#include "data/sql_value.h"

#include <QString>

namespace vd {

// A WHERE fragment with its bound values.
struct SqlFilter {
    QString sql;
    SqlValues binds;
};

} // namespace vd
