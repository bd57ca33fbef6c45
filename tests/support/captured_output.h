#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

namespace vd::test {

// Collects the program's diagnostic output (every Qt message) for the life of this object.
class CapturedOutput {
public:
    CapturedOutput() {
        QMutexLocker lock(&mutex());
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&CapturedOutput::handle);
    }
    ~CapturedOutput() {
        qInstallMessageHandler(m_previous);
        QMutexLocker lock(&mutex());
        s_lines = nullptr;
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    bool has(const QString& line) const { return lines().contains(line); }
    bool anyStartsWith(const QString& start) const {
        const QStringList all = lines();
        return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.startsWith(start); });
    }
    bool anyContains(const QString& part) const {
        const QStringList all = lines();
        return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.contains(part); });
    }
    QStringList lines() const {
        QMutexLocker lock(&mutex());
        return m_lines;
    }
    QString text() const { return lines().join(QLatin1Char('\n')); }

private:
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) {
        QMutexLocker lock(&mutex());
        if (s_lines)
            *s_lines << text;
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace vd::test
