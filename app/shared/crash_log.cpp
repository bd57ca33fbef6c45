#include "shared/crash_log.h"

#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "shared/providers/async_value.h"
#include "shared/redact_secrets.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdlib>

namespace vd {

namespace {
const QString kEntrySeparator = QStringLiteral("\n=== ");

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
    const QFileInfo info(filePath);
    // Without a writable documents folder the log stays console-only.
    if (!QDir().mkpath(info.absolutePath())) {
        m_path.clear();
        return;
    }
    if (!info.exists()) {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly)) {
            m_path.clear();
            return;
        }
    }
    m_path = filePath;
    pruneLocked();
}

void CrashLog::detach() {
    QMutexLocker lock(&m_mutex);
    m_path.clear();
    m_cachedRead.reset();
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
    return kEntrySeparator + timeText(time) + QStringLiteral(" | ") + label + QStringLiteral(" ===\n") + error +
           u'\n' + stack + u'\n';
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
    file.close();
    m_cachedRead.reset();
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
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(m_path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

void CrashLog::pruneLocked() {
    try {
        if (m_path.isEmpty() || !QFileInfo::exists(m_path))
            return;
        auto entries = parseEntries(readFileLocked());
        const QDateTime cutoff = Clock::now().addSecs(-kRetentionSeconds);
        std::vector<Entry> kept;
        for (auto& e : entries)
            if (!e.time || *e.time >= cutoff)
                kept.push_back(std::move(e));
        if (kept.size() == entries.size())
            return;
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Entry& a, const Entry& b) { return orderTime(a) < orderTime(b); });
        QString text;
        for (const auto& e : kept)
            text += e.raw;
        // A failed rewrite leaves the old file whole.
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(text.toUtf8());
        file.commit();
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
    if (entries.empty()) {
        m_cachedRead = kNoCrashes;
        return kNoCrashes;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return orderTime(a) > orderTime(b); });
    QString text = QString::number(entries.size()) + QStringLiteral(" entr") +
                   (entries.size() == 1 ? QStringLiteral("y") : QStringLiteral("ies")) + QStringLiteral(" in the last ") +
                   QString::number(7) + QStringLiteral(" days (newest first).\n\n");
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
    if (file.open(QIODevice::WriteOnly))
        file.commit();
    m_cachedRead.reset();
}

// ---- hooks

namespace {
QtMessageHandler g_previousHandler = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
thread_local bool t_inHook = false;

void messageHook(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's own report on the console comes first, as by default.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    if ((type == QtCriticalMsg || type == QtFatalMsg) && !t_inHook) {
        t_inHook = true;
        QString where;
        if (context.file)
            where = QStringLiteral("%1:%2").arg(QString::fromUtf8(context.file)).arg(context.line);
        CrashLog::instance().log(CrashLog::kFrameworkErrorLabel, message, where);
        t_inHook = false;
    }
}

void terminateHook() {
    if (!t_inHook) {
        t_inHook = true;
        const auto error = std::current_exception();
        CrashLog::instance().log(CrashLog::kUncaughtErrorLabel,
                                 error ? exceptionText(error) : QStringLiteral("std::terminate called"));
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}
} // namespace

void installCrashHandlers() {
    CrashLog::instance().init();
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = qInstallMessageHandler(messageHook);
    g_previousTerminate = std::set_terminate(terminateHook);
}

} // namespace vd
