#include "data/helpers/crash_log.h"

#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace vd {

namespace {
const QString kEntrySeparator = QStringLiteral("\n=== ");
constexpr qint64 kPruneSlackSeconds = 3600;

// What a fatal signal's handler may touch: plain values set beforehand.
std::atomic<int> g_signalFd{-1};
std::atomic<long> g_utcOffsetSeconds{0};

void rememberUtcOffset() {
    g_utcOffsetSeconds.store(QDateTime::currentDateTime().offsetFromUtc());
}

// Creates the file for the user alone, and takes back rights an older file gave others.
bool createPrivateFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

QDateTime orderTime(const CrashLog::Entry& e) {
    return e.time ? *e.time : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}
} // namespace

CrashLog& CrashLog::instance() {
    static CrashLog log;
    return log;
}

void CrashLog::init() {
    initAt(QDir(StandardFolders::documents()).filePath(QStringLiteral("crash.log")));
}

void CrashLog::initAt(const QString& filePath) {
    QMutexLocker lock(&m_mutex);
    m_cachedRead.reset();
    m_oldest.reset();
    const QFileInfo info(filePath);
    // Without a writable documents folder the log stays console-only. A folder made here also
    // holds the garden file: it is the owner's alone.
    const bool madeFolder = !info.absoluteDir().exists();
    if (!QDir().mkpath(info.absolutePath()) || !createPrivateFile(filePath)) {
        m_path.clear();
        reopenSignalFileLocked();
        return;
    }
    if (madeFolder)
        QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_path = filePath;
    rememberUtcOffset();
    reopenSignalFileLocked();
    pruneLocked();
}

void CrashLog::reopenSignalFileLocked() {
    int fd = -1;
    if (!m_path.isEmpty())
        fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const int old = g_signalFd.exchange(fd);
    if (old >= 0)
        ::close(old);
}

void CrashLog::detach() {
    QMutexLocker lock(&m_mutex);
    m_path.clear();
    m_cachedRead.reset();
    m_oldest.reset();
    reopenSignalFileLocked();
}

bool CrashLog::isOpen() const {
    QMutexLocker lock(&m_mutex);
    return !m_path.isEmpty();
}

QString CrashLog::filePath() const {
    QMutexLocker lock(&m_mutex);
    return m_path;
}

QString CrashLog::timeText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString CrashLog::entryText(const QDateTime& time, const QString& label, const QString& error,
                            const QString& stackTrace) {
    const QString stack = stackTrace.isEmpty() ? kNoStackTrace : stackTrace;
    return kEntrySeparator + timeText(time) + QStringLiteral(" | ") + label + QStringLiteral(" ===\n") +
           error + u'\n' + stack + u'\n';
}

QString CrashLog::noteText(const QDateTime& time, const QString& text) {
    return QStringLiteral("\n--- ") + timeText(time) + QStringLiteral(" | ") + text + u'\n';
}

void CrashLog::log(const QString& label, const QString& error, const QString& stackTrace) {
    try {
        write(entryText(Clock::now(), redactSecrets(label), redactSecrets(error), redactSecrets(stackTrace)));
    } catch (...) {
    }
}

void CrashLog::log(const QString& label, std::exception_ptr error, const QString& stackTrace) {
    log(label, exceptionText(error), stackTrace);
}

void CrashLog::note(const QString& text) {
    try {
        write(noteText(Clock::now(), redactSecrets(text)));
    } catch (...) {
    }
}

void CrashLog::write(const QString& record) {
    qInfo().noquote() << record;
    QMutexLocker lock(&m_mutex);
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(record.toUtf8());
    const qint64 size = file.size();
    file.close();
    m_cachedRead.reset();
    rememberUtcOffset();
    const QDateTime now = Clock::now();
    if (!m_oldest)
        m_oldest = now;
    // An hour past the cut-off, so a steady trickle of entries does not rewrite the file each time;
    // read() leaves out what is past it meanwhile.
    if (size > kMaxBytes || *m_oldest < now.addSecs(-kRetentionSeconds - kPruneSlackSeconds))
        pruneLocked();
}

std::vector<CrashLog::Entry> CrashLog::parseEntries(const QString& text) {
    std::vector<Entry> entries;
    if (text.isEmpty())
        return entries;
    const QStringList pieces = text.split(kEntrySeparator);
    for (int i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.trimmed().isEmpty())
            continue;
        Entry entry;
        entry.raw = i == 0 ? piece : kEntrySeparator + piece;
        const QString firstLine = piece.section(u'\n', 0, 0);
        const int bar = firstLine.indexOf(QStringLiteral(" | "));
        if (bar > 0) {
            const QDateTime time = QDateTime::fromString(firstLine.left(bar).trimmed(), Qt::ISODateWithMs);
            if (time.isValid())
                entry.time = time;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

QString CrashLog::readFileLocked() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(m_path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

void CrashLog::pruneLocked() {
    try {
        if (m_path.isEmpty() || !QFileInfo::exists(m_path))
            return;
        auto entries = parseEntries(readFileLocked());
        const QDateTime cutoff = Clock::now().addSecs(-kRetentionSeconds);
        std::vector<Entry> kept;
        qint64 keptBytes = 0;
        for (auto& e : entries)
            if (!e.time || *e.time >= cutoff) {
                keptBytes += e.raw.toUtf8().size();
                kept.push_back(std::move(e));
            }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Entry& a, const Entry& b) { return orderTime(a) < orderTime(b); });
        // Past the cap, the oldest go until half of it is left, so the next rewrite is far off.
        std::size_t first = 0;
        if (keptBytes > kMaxBytes) {
            while (first < kept.size() && keptBytes > kMaxBytes / 2)
                keptBytes -= kept[first++].raw.toUtf8().size();
        }
        m_oldest.reset();
        for (std::size_t i = first; i < kept.size(); ++i)
            if (kept[i].time && (!m_oldest || *kept[i].time < *m_oldest))
                m_oldest = *kept[i].time;
        if (kept.size() == entries.size() && first == 0)
            return;
        QString text;
        for (std::size_t i = first; i < kept.size(); ++i)
            text += kept[i].raw;
        // A failed rewrite leaves the old file whole.
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(text.toUtf8());
        if (file.commit())
            reopenSignalFileLocked();
        m_cachedRead.reset();
    } catch (...) {
    }
}

QString CrashLog::read() {
    QMutexLocker lock(&m_mutex);
    if (m_cachedRead)
        return *m_cachedRead;
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return kNoCrashes;
    auto entries = parseEntries(readFileLocked());
    const QDateTime cutoff = Clock::now().addSecs(-kRetentionSeconds);
    std::erase_if(entries, [&](const Entry& e) { return e.time && *e.time < cutoff; });
    if (entries.empty()) {
        m_cachedRead = kNoCrashes;
        return kNoCrashes;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return orderTime(a) > orderTime(b); });
    QString text = QString::number(entries.size()) + QStringLiteral(" entr") +
                   (entries.size() == 1 ? QStringLiteral("y") : QStringLiteral("ies")) +
                   QStringLiteral(" in the last ") + QString::number(7) +
                   QStringLiteral(" days (newest first).\n\n");
    for (const auto& e : entries)
        text += e.raw;
    m_cachedRead = text;
    return text;
}

void CrashLog::clear() {
    QMutexLocker lock(&m_mutex);
    if (m_path.isEmpty())
        return;
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.commit())
        reopenSignalFileLocked();
    m_cachedRead.reset();
    m_oldest.reset();
}

// ---- stacks

QString captureStackTrace(int skip) {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    if (count <= skip)
        return {};
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    if (!symbols)
        return {};
    QStringList lines;
    for (int i = skip; i < count; ++i) {
        // "module(mangled+0x1f) [0x7f…]": the mangled part, when there is one, is made readable.
        QString line = QString::fromLocal8Bit(symbols.get()[i]);
        const auto open = line.indexOf(u'('), plus = line.indexOf(u'+', open);
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> readable(
                abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), std::free);
            if (status == 0 && readable)
                line = line.left(open + 1) + QString::fromUtf8(readable.get()) + line.mid(plus);
        }
        lines << QStringLiteral("#%1 %2").arg(i - skip).arg(line);
    }
    return lines.join(u'\n');
}

// ---- hooks

namespace {
QtMessageHandler g_previousHandler = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
thread_local bool t_inHook = false;
// Set once an entry for the end of the program is written, so the SIGABRT that follows a fatal
// message or std::terminate adds no second one.
std::atomic<bool> g_endLogged{false};

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGABRT:
        return "SIGABRT (abort)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    }
    return "fatal signal";
}

// Async-signal-safe helpers: no allocation, no locks, no stdio.
void writeAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}
void writeText(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

char* putNumber(char* out, long value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// The local time as the other entries write it ("2026-05-01T13:45:10.123"), from the clock and
// the offset from UTC remembered at the last ordinary write.
void formatNow(char* out) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds.load();
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long day = static_cast<long>(doy - (153 * mp + 2) / 5 + 1);
    const long month = static_cast<long>(mp < 10 ? mp + 3 : mp - 9);
    const long year = static_cast<long>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    char* p = putNumber(out, year, 4);
    *p++ = '-';
    p = putNumber(p, month, 2);
    *p++ = '-';
    p = putNumber(p, day, 2);
    *p++ = 'T';
    p = putNumber(p, static_cast<long>(rest / 3600), 2);
    *p++ = ':';
    p = putNumber(p, static_cast<long>(rest / 60 % 60), 2);
    *p++ = ':';
    p = putNumber(p, static_cast<long>(rest % 60), 2);
    *p++ = '.';
    p = putNumber(p, now.tv_nsec / 1000000, 3);
    *p = '\0';
}

void writeSignalEntry(int fd, int signal, void* const* frames, int count) {
    char time[32];
    formatNow(time);
    writeText(fd, "\n=== ");
    writeText(fd, time);
    writeText(fd, " | Fatal signal ===\n");
    writeText(fd, signalName(signal));
    writeText(fd, "\n");
    if (count > 0)
        ::backtrace_symbols_fd(frames, count, fd);
    else
        writeText(fd, "(no stack trace)\n");
}

void fatalSignalHandler(int signal) {
    static volatile sig_atomic_t handling = 0;
    if (!handling) {
        handling = 1;
        if (!g_endLogged.exchange(true)) {
            void* frames[64];
            const int count = ::backtrace(frames, 64);
            if (const int fd = g_signalFd.load(); fd >= 0)
                writeSignalEntry(fd, signal, frames, count);
            writeSignalEntry(STDERR_FILENO, signal, frames, count);
        }
    }
    // The default action ends the program as the signal would have (core dump, exit status).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installFatalSignalHandlers() {
    // backtrace() loads its unwinder on first use; do that now, not inside a handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    // A stack overflow leaves no stack for the handler: it gets one of its own.
    static std::vector<char> alternateStack(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = fatalSignalHandler;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
}

void messageHook(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's own report on the console comes first, as by default.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    if ((type == QtCriticalMsg || type == QtFatalMsg) && !t_inHook) {
        t_inHook = true;
        QString stack = captureStackTrace(2);
        if (context.file)
            stack = QStringLiteral("%1:%2\n").arg(QString::fromUtf8(context.file)).arg(context.line) + stack;
        CrashLog::instance().log(CrashLog::kFrameworkErrorLabel, message, stack);
        if (type == QtFatalMsg)
            g_endLogged.store(true);
        t_inHook = false;
    }
}

void terminateHook() {
    if (!t_inHook) {
        t_inHook = true;
        const auto error = std::current_exception();
        // Nothing was unwound: the stack still shows where the exception was thrown.
        CrashLog::instance().log(CrashLog::kUncaughtErrorLabel,
                                 error ? exceptionText(error) : QStringLiteral("std::terminate called"),
                                 captureStackTrace(2));
        g_endLogged.store(true);
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}
} // namespace

void installCrashHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = qInstallMessageHandler(messageHook);
    g_previousTerminate = std::set_terminate(terminateHook);
    installFatalSignalHandlers();
}

void installCrashHandlers() {
    CrashLog::instance().init();
    installCrashHooks();
}

} // namespace vd
