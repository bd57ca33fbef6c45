#pragma once

#include "data/api/failure.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace vd {

// The picked photo could not be decoded or written for the identification services.
class PhotoUnreadableError : public std::runtime_error, public DetailedError {
public:
    PhotoUnreadableError()
        : std::runtime_error("photo unreadable") {}
    FailureDetail detail() const override { return FailureDetail::photoUnreadable; }
};

// The picked photo as the identification services get it (at most 1600 px on each side, JPEG
// quality 85), written into `folder`; nothing when it cannot be decoded. Blocking.
std::optional<QString> preparedPhoto(const QString& source, const QString& folder);

} // namespace vd
