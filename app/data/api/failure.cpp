#include "data/api/failure.h"

#include "data/errors.h"
#include "data/helpers/exception_text.h"
#include "platform/http_error.h"

#include <QUnhandledException>
#include <stdexcept>

namespace vd {

namespace {
// SQLite's primary result codes that a user can do something about.
constexpr int kSqliteBusy = 5, kSqliteLocked = 6, kSqliteReadOnly = 8, kSqliteCorrupt = 11, kSqliteFull = 13,
              kSqliteNotADatabase = 26;

FailureKind failureKindOfSqliteCode(int code) {
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return FailureKind::locked;
    case kSqliteReadOnly:
        return FailureKind::readOnly;
    case kSqliteFull:
        return FailureKind::diskFull;
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return FailureKind::damaged;
    default:
        return FailureKind::unexpected;
    }
}

// What QtConcurrent wrapped: the worker's own exception.
std::exception_ptr workersOwnError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& wrapped) {
        return wrapped.exception() ? wrapped.exception() : error;
    } catch (...) {
        return error;
    }
}

Failure classifiedFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SqliteError& e) {
        return {failureKindOfSqliteCode(e.code()), e.message(), e.code(), e.path(), {}};
    } catch (const DamagedFileError& e) {
        return {FailureKind::damaged, QString::fromStdString(e.what()), 0, e.path(), {}};
    } catch (const StateError& e) {
        return Failure::refused(e.message());
    } catch (const InvalidDataException& e) {
        return Failure::refused(e.message());
    } catch (const std::invalid_argument& e) {
        return Failure::refused(QString::fromUtf8(e.what()));
    } catch (const HttpError& e) {
        return {e.isOffline() ? FailureKind::unreachable : FailureKind::unexpected,
                exceptionText(error),
                0,
                {},
                {}};
    } catch (const SocketError&) {
        return {FailureKind::unreachable, exceptionText(error), 0, {}, {}};
    } catch (const TimeoutError&) {
        return {FailureKind::unreachable, exceptionText(error), 0, {}, {}};
    } catch (...) {
    }
    return {FailureKind::unexpected, exceptionText(error), 0, {}, {}};
}
} // namespace

Failure failureOf(std::exception_ptr error) {
    if (!error)
        return {};
    error = workersOwnError(error);
    Failure failure = classifiedFailure(error);
    failure.cause = error;
    return failure;
}

} // namespace vd
