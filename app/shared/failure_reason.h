#pragma once

#include "data/api/failure.h"

#include <QString>
#include <exception>

namespace vd {

// The reason a failed write gives inside a sentence the user reads ("Couldn't save … (disk
// full)"): a database error's own message without its class and code, else the error's text.
// The forms over an error are for a provider's error state: they read failureOf it.
QString failureReason(std::exception_ptr error);

// The one message for a change that could not be saved, with its reason ("Could not save the
// change: the disk is full (…)."). The typed values stay on screen.
QString writeFailedText(std::exception_ptr error);

// The same for a read that failed ("Could not read the garden file: it is locked …").
QString readFailedText(std::exception_ptr error);

// The same three for the failure a façade call answered with.
QString failureReason(const Failure& failure);
QString writeFailedText(const Failure& failure);
QString readFailedText(const Failure& failure);
// What to tell the user when a save did not happen: a refusal's own words ("There is already a
// plot named …"), else writeFailedText.
QString notSavedText(const Failure& failure);

} // namespace vd
