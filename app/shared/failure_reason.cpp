#include "shared/failure_reason.h"

#include "data/errors.h"
#include "l10n/app_localizations.h"
#include "shared/providers/async_value.h"

#include <QDir>
#include <QFileInfo>
#include <QUnhandledException>

namespace vd {

namespace {
// SQLite's result codes for what a user can do something about.
constexpr int kBusy = 5, kLocked = 6, kReadOnly = 8, kIoError = 10, kFull = 13, kCantOpen = 14;
constexpr int kReadOnlyDirectory = kReadOnly | (6 << 8);

// The cause of a failed write in words, naming the folder; empty for causes a user cannot mend.
QString causeInWords(const SqliteError& e) {
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate();
    const QString folder =
        e.path().isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(e.path()).absolutePath());
    const int code = e.code();
    if (code == kReadOnlyDirectory && !folder.isEmpty())
        return l10n.failureReadOnlyFolder(folder);
    switch (code & 0xff) {
    case kBusy:
    case kLocked:
        return l10n.failureLocked();
    case kReadOnly:
        return folder.isEmpty() ? QString() : l10n.failureReadOnlyFile(folder);
    case kFull:
        return folder.isEmpty() ? QString() : l10n.failureDiskFull(folder);
    case kCantOpen:
        return folder.isEmpty() ? QString() : l10n.failureFolderUnwritable(folder);
    case kIoError:
        return folder.isEmpty() ? QString() : l10n.failureDiskError(folder);
    default:
        return {};
    }
}
} // namespace

std::exception_ptr unwrappedFailure(std::exception_ptr error) {
    if (!error)
        return error;
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& wrapped) {
        return wrapped.exception() ? wrapped.exception() : error;
    } catch (...) {
        return error;
    }
}

QString failureReason(std::exception_ptr error) {
    error = unwrappedFailure(error);
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const SqliteError& e) {
        const QString words = causeInWords(e);
        return words.isEmpty() ? e.message() : words;
    } catch (const StateError& e) {
        return e.message();
    } catch (const InvalidDataException& e) {
        return e.message();
    } catch (...) {
    }
    return exceptionText(error);
}

QString readFailedText(std::exception_ptr error) {
    return AppLocalizations::ofOrTemplate().readFailedBecause(failureReason(error));
}

QString writeFailedText(std::exception_ptr error) {
    return AppLocalizations::ofOrTemplate().writeFailedBecause(failureReason(error));
}

QString failureReason(const Failure& failure) {
    if (failure.cause)
        return failureReason(failure.cause);
    if (failure.sqliteCode != 0)
        return failureReason(
            std::make_exception_ptr(SqliteError(failure.sqliteCode, failure.message, {}, failure.path)));
    return failure.message;
}

QString readFailedText(const Failure& failure) {
    return AppLocalizations::ofOrTemplate().readFailedBecause(failureReason(failure));
}

QString writeFailedText(const Failure& failure) {
    return AppLocalizations::ofOrTemplate().writeFailedBecause(failureReason(failure));
}

QString notSavedText(const Failure& failure) {
    return failure.kind == FailureKind::refused && !failure.message.isEmpty() ? failure.message
                                                                              : writeFailedText(failure);
}

} // namespace vd
