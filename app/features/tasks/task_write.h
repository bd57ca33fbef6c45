#pragma once

#include "data/api/result.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace vd {

// Runs a task's write. When it throws, the rows stay as they were (each write is one statement or
// one transaction), the user reads `sentence(reason)` in a snack bar and the crash log keeps the
// error under "Task <what>". Nothing escapes, so it is safe in a slot or an unawaited coroutine.
// Returns whether the write went through.
bool tryTaskWrite(const QString& what, const std::function<void()>& write,
                  const std::function<QString(const QString& reason)>& sentence);

// The same for a write asked of a façade: resumes on the UI thread with whether it went through.
QCoro::Task<bool> tryTaskWriteInBackground(QString what, QFuture<Result<void>> writing,
                                           std::function<QString(const QString& reason)> sentence);

// The same report for an error already caught (an action that failed part-way through a form).
void reportTaskWriteFailure(const QString& what, std::exception_ptr error,
                            const std::function<QString(const QString& reason)>& sentence);
// The same for the failure a façade answered with.
void reportTaskWriteFailure(const QString& what, const Failure& failure,
                            const std::function<QString(const QString& reason)>& sentence);

// "Couldn't update this task (reason). It was left as it was."
QString taskActionFailed(const QString& reason);

} // namespace vd
