#pragma once

#include <QString>
#include <exception>

namespace vd {

// The text of an exception, for screens and logs.
QString exceptionText(std::exception_ptr error);

} // namespace vd
