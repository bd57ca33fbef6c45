#pragma once

#include "data/api/failure.h"

#include <QString>
#include <exception>

namespace vd {

// The one line a place look-up shows when it fails, in the interface language. A failure of the
// HTTP client reads, first match: "The look-up service sent an answer that could not be used:
// <reason>." for a bad body, "Network error (HTTP <status>). Try again in a moment.",
// "Network timed out. Check your connection.", "No network connection.", "Network error:
// <message>". Anything else is placeFailureText for `subject`.
QString lookupFailureText(const Failure& failure, const QString& subject);
// The same for a provider's error state (its failureOf).
QString lookupFailureText(std::exception_ptr error, const QString& subject);

// "Couldn't load <subject> …" for a failure that is not the HTTP client's: no connection, a
// time-out, or anything else ("Please try again."). `subject` is already translated
// (placeSubjectThatLocation and its kin).
QString placeFailureText(const Failure& failure, const QString& subject);

} // namespace vd
