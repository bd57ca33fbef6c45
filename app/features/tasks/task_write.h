#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>

namespace vd {

// Runs a task's write. When it throws, the rows stay as they were (each write is one statement or
// one transaction), the user reads `sentence(reason)` in a snack bar and the crash log keeps the
// error under "Task <what>". Nothing escapes, so it is safe in a slot or an unawaited coroutine.
// Returns whether the write went through.
bool tryTaskWrite(const QString& what, const std::function<void()>& write,
                  const std::function<QString(const QString& reason)>& sentence);

// The same on the data thread: resumes on the UI thread with whether the write went through.
// `write` must hold copies only (it runs on another thread).
QCoro::Task<bool> tryTaskWriteInBackground(QString what, std::function<void()> write,
                                           std::function<QString(const QString& reason)> sentence);

// The same report for an error already caught (an action that failed part-way through a form).
void reportTaskWriteFailure(const QString& what, std::exception_ptr error,
                            const std::function<QString(const QString& reason)>& sentence);

// "Couldn't update this task (reason). It was left as it was."
QString taskActionFailed(const QString& reason);

} // namespace vd
