#pragma once

#include <QString>
#include <exception>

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

struct Failure {
    FailureKind kind = FailureKind::unexpected;
    // The error's own words (a database error's message without its class and code).
    QString message;
    // SQLite's extended result code, for database errors.
    int sqliteCode = 0;
    // The database file, where known.
    QString path;
    // The error itself, for the texts that name what kind of network failure it was. It is never
    // rethrown across a façade.
    std::exception_ptr cause;

    static Failure refused(const QString& message) { return {FailureKind::refused, message, 0, {}, {}}; }
    static Failure notFound(const QString& message) { return {FailureKind::notFound, message, 0, {}, {}}; }
};

// What a thrown error means for the user; an empty pointer is an unexpected failure.
Failure failureOf(std::exception_ptr error);

} // namespace vd
