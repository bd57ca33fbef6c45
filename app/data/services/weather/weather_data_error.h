#pragma once

#include <stdexcept>

namespace vd {

// A weather answer that decoded but holds a value of the wrong kind (a number that is not one, a
// list element that is not an object). The text names the field, never a value or a key.
class WeatherDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vd
