#pragma once

#include "data/api/failure.h"

#include <QString>
#include <optional>

namespace vd {

// How the end of the first-run setup went.
struct InitialSetupReport {
    enum class Failure { none, profile, catalogue };
    Failure failure = Failure::none;
    vd::Failure error{};                // what the failing step threw
    std::optional<QString> profileId{}; // the household's profile, once it exists
    bool createdProfile = false;        // this call wrote it

    bool succeeded() const { return failure == Failure::none; }
};

} // namespace vd
