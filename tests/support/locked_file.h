#pragma once

// Another program holding the garden file, and a meter of how long the UI thread was kept from
// its event loop meanwhile.
#include "data/db/connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd::test {

// A busy time-out short enough for a test, long enough that waiting it out on the UI thread
// shows in UiStallMeter. Set before the file is opened (the time-out is fixed at the open): make
// it a base class listed before the fixture that opens the file.
struct ShortBusyTimeout {
    static constexpr int kMs = 1500;
    ShortBusyTimeout() { Connection::setBusyTimeoutMs(kMs); }
    ~ShortBusyTimeout() { Connection::setBusyTimeoutMs(saved); }
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;
    int saved = Connection::busyTimeoutMs();
};

// A second connection holding a write transaction on the file: reads go on, every write of ours
// waits out the busy time-out and fails as "locked".
class WriteLockHolder {
public:
    explicit WriteLockHolder(const QString& path) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { release(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    void release() {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

// A 10 ms timer on the UI thread; the longest gap between its ticks says how long the thread was
// kept away from its event loop.
class UiStallMeter : public QObject {
public:
    UiStallMeter() {
        m_sinceTick.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_ticks;
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart());
        });
        m_timer.start();
    }
    qint64 longestGapMs() const { return std::max(m_longestGapMs, m_sinceTick.elapsed()); }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
    int m_ticks = 0;
};

} // namespace vd::test
