/*
 * Runs a task write and turns its failure into a log entry and a snack bar; success is told only
 * by the returned bool. One form catches what a direct call throws, the other waits on a future
 * that answers with a failure value, and each hands it to the matching report.
 */
#include "features/tasks/task_write.h"

#include "data/helpers/crash_log.h"
#include "l10n/app_localizations.h"
#include "shared/failure_reason.h"
#include "shared/snack_bar.h"

namespace vd {

bool tryTaskWrite(const QString& what, const std::function<void()>& write,
                  const std::function<QString(const QString& reason)>& sentence) {
    try {
        write();
        return true;
    } catch (...) {
        reportTaskWriteFailure(what, std::current_exception(), sentence);
        return false;
    }
}

// `what` and `sentence` are taken by value: they are used after the wait, when a caller's
// temporaries would be gone.
QCoro::Task<bool> tryTaskWriteInBackground(QString what, QFuture<Result<void>> writing,
                                           std::function<QString(const QString& reason)> sentence) {
    const Result<void> answer = co_await writing;
    if (answer.ok())
        co_return true;
    reportTaskWriteFailure(what, answer.failure(), sentence);
    co_return false;
}

void reportTaskWriteFailure(const QString& what, std::exception_ptr error,
                            const std::function<QString(const QString& reason)>& sentence) {
    // The log gets the error itself, the user only the reason drawn from it.
    CrashLog::instance().log(QStringLiteral("Task ") + what, error);
    SnackBar bar;
    bar.text = sentence(failureReason(error));
    bar.durationMs = 8000;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

void reportTaskWriteFailure(const QString& what, const Failure& failure,
                            const std::function<QString(const QString& reason)>& sentence) {
    CrashLog::instance().log(QStringLiteral("Task ") + what, failure.errorText);
    SnackBar bar;
    bar.text = sentence(failureReason(failure));
    bar.durationMs = 8000;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

// Looks the texts up when called, so the sentence is worded at the time of the failure.
QString taskActionFailed(const QString& reason) {
    return AppLocalizations::ofOrTemplate().tasksActionFailed(reason);
}

} // namespace vd
