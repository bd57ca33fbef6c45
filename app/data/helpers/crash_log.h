#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace vd {

// The application's log of failures and notable events: "crash.log" in the documents folder.
// Entries older than 7 days are pruned, and so are the oldest once the file passes its size cap.
// An entry is appended without reading the file: the file is read and rewritten only when its
// oldest entry has aged out or it has grown past the cap (then down to half of it), so a flood
// of entries costs each one an append. Every call is serialised, so an entry appended while a
// prune rewrites the file is never lost; calls are safe from any thread.
class CrashLog {
public:
    static constexpr qint64 kRetentionSeconds = 7 * 24 * 3600;
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    static inline const QString kNoCrashes = QStringLiteral("(no crashes recorded)");
    static inline const QString kNoStackTrace = QStringLiteral("(no stack trace)");
    // Labels of the two error hooks.
    static inline const QString kFrameworkErrorLabel = QStringLiteral("Qt error");
    static inline const QString kUncaughtErrorLabel = QStringLiteral("Uncaught error");
    static inline const QString kFatalSignalLabel = QStringLiteral("Fatal signal");

    static CrashLog& instance();

    // Sets the file to "crash.log" in the documents folder, creating it (readable by the user
    // alone), then prunes.
    void init();
    // Same with an explicit file (tests).
    void initAt(const QString& filePath);
    // Back to the state before init (tests).
    void detach();
    bool isOpen() const;
    QString filePath() const;

    // Never fail. Secrets are scrubbed from every text before it is printed or written.
    void log(const QString& label, const QString& error, const QString& stackTrace = {});
    void log(const QString& label, std::exception_ptr error, const QString& stackTrace = {});
    void note(const QString& text);

    // The text for the crash-log screen, newest entry first. Throws when the file cannot be read.
    QString read();
    void clear();

    struct Entry {
        std::optional<QDateTime> time;
        QString raw;
    };
    static std::vector<Entry> parseEntries(const QString& text);
    static QString entryText(const QDateTime& time, const QString& label, const QString& error,
                             const QString& stackTrace);
    static QString noteText(const QDateTime& time, const QString& text);
    static QString timeText(const QDateTime& time);

private:
    CrashLog() = default;
    void write(const QString& record);
    void pruneLocked();
    // The descriptor a fatal signal writes to follows the file when a rewrite replaced it.
    void reopenSignalFileLocked();
    QString readFileLocked() const;

    mutable QMutex m_mutex;
    QString m_path;
    // The time of the file's oldest dated entry as of the last prune or first append since.
    std::optional<QDateTime> m_oldest;
    std::optional<QString> m_cachedRead;
};

// The calling thread's stack, one demangled frame a line (backtrace(3)); `skip` drops the
// innermost frames. Empty where the platform gives none.
QString captureStackTrace(int skip = 1);

// Opens the crash log and installs the hooks below.
void installCrashHandlers();
// The error hooks: Qt's critical and fatal messages, exceptions that nothing caught
// (std::terminate), and the fatal signals SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL, which
// write an entry with the stack through an async-signal-safe path before the program ends.
void installCrashHooks();

} // namespace vd
