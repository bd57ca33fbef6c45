#pragma once

#include <QString>
#include <exception>

namespace vd {

// The one line a place look-up shows when it fails. A failure of the HTTP client reads, first
// match: "Network error (HTTP <status>). Try again in a moment.", "Network timed out. Check your
// connection.", "No network connection.", "Network error: <message>". Anything else is the
// friendly error for `subject` ("that location", "your location"). A failure wrapped by
// QtConcurrent is unwrapped first.
QString lookupFailureText(std::exception_ptr error, const QString& subject);

} // namespace vd
