#pragma once

#include "platform/network_failure.h"

#include <QString>
#include <exception>
#include <optional>

namespace vd {

// The one short English sentence for a failed network or service call. `subject` names what
// failed to load ("your location"). The error's own text is never shown.
QString friendlyError(std::exception_ptr error, const std::optional<QString>& subject = std::nullopt);
QString friendlyError(const std::exception& error, const std::optional<QString>& subject = std::nullopt);
// The same for a network failure as a value; none reads "… Please try again."
QString friendlyError(const std::optional<NetworkFailure>& network,
                      const std::optional<QString>& subject = std::nullopt);

// The sentence for a response with that HTTP status (none when there was no response).
QString friendlyErrorForStatus(std::optional<int> status, const QString& base);

} // namespace vd
