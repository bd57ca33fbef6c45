#pragma once

#include "platform/network_failure.h"

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

namespace vd {

// Why a call through a façade did not give its answer, in the terms a screen shows the user.
enum class FailureKind {
    readOnly,    // the file or its folder cannot be written
    diskFull,    // the disk has no room left
    locked,      // another program holds the file
    damaged,     // the file is not a sound database
    refused,     // the input or the current state does not allow it; `message` says why
    notFound,    // what was asked for is not there (any more)
    unreachable, // an outside service could not be reached in time (offline is normal)
    unexpected   // anything else; `message` holds the error's own text
};

// The particular failure a screen words its own way, beyond its kind.
enum class FailureDetail {
    none,
    noActivePlace,  // a change to the active place found none
    keyringMissing, // this desktop has no system keyring to keep secrets in
    keyringFailed,  // the keyring did not answer (it may be locked)
    photoUnreadable // the picked photo could not be read as an image
};

struct Failure {
    FailureKind kind = FailureKind::unexpected;
    // The error's own words (a database error's message without its class and code).
    QString message{};
    // SQLite's extended result code, for database errors.
    int sqliteCode = 0;
    // The database file, where known (its folder is the one a full disk or a read-only folder names).
    QString path{};
    // The error's whole text as it was raised (a database error's with its class and code), for the
    // logs and the screens that quote it; empty for a failure no error raised.
    QString errorText{};
    // The network failure it was, for the texts that name its kind (timed out, no connection, status).
    std::optional<NetworkFailure> network = std::nullopt;
    FailureDetail detail = FailureDetail::none;

    static Failure refused(const QString& message) { return {FailureKind::refused, message}; }
    static Failure notFound(const QString& message) { return {FailureKind::notFound, message}; }
};

// What a thrown error means for the user; an empty pointer is an unexpected failure. A failure
// thrown on as a ThrownFailure is itself again.
Failure failureOf(std::exception_ptr error);

// An error that a screen words its own way names its detail; failureOf carries it across.
class DetailedError {
public:
    virtual ~DetailedError() = default;
    virtual FailureDetail detail() const = 0;
};

// A façade's failure thrown on through code that throws (a provider's body): its text is the
// error's, and failureOf gives the failure back whole.
class ThrownFailure : public std::runtime_error {
public:
    explicit ThrownFailure(Failure failure);
    const Failure& failure() const { return m_failure; }

private:
    Failure m_failure;
};

// The one short sentence for a failed network or service call (friendlyError of the error it was).
QString friendlyError(const Failure& failure, const std::optional<QString>& subject = std::nullopt);

} // namespace vd
