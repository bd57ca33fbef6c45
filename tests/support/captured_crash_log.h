#pragma once

#include "data/helpers/crash_log.h"

#include <QFile>
#include <QTemporaryDir>

namespace vd::test {

// The crash log written to a temporary file for the life of this object.
class CapturedCrashLog {
public:
    CapturedCrashLog() { CrashLog::instance().initAt(m_dir.filePath(QStringLiteral("crash.log"))); }
    ~CapturedCrashLog() { CrashLog::instance().detach(); }
    CapturedCrashLog(const CapturedCrashLog&) = delete;
    CapturedCrashLog& operator=(const CapturedCrashLog&) = delete;

    QString text() const {
        QFile file(m_dir.filePath(QStringLiteral("crash.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vd::test
