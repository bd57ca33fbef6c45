#pragma once

#include "data/table/column.h"

#include <optional>

namespace vd {

// The value a companion field was given, or none when it is absent, null or an expression.
template <class T> std::optional<T> presentValue(const Value<std::optional<T>>& v) {
    if (v.state() != Value<std::optional<T>>::State::value)
        return std::nullopt;
    return v.value();
}

} // namespace vd
