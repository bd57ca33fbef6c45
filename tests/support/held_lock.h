#pragma once

// Another program holding the garden file while a screen reads or writes it, and a tick counter
// that shows whether the UI thread kept running meanwhile.
#include "data/db/connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd::test {

// A busy time-out short enough for a test yet long enough that waiting it out on the UI thread
// would show, on a loaded machine too. The time-out is fixed when the file opens: list this base
// before the fixture that opens it.
struct ShortBusyWait {
    static constexpr int kMs = 1500;
    ShortBusyWait() { Connection::setBusyTimeoutMs(kMs); }
    ~ShortBusyWait() { Connection::setBusyTimeoutMs(saved); }
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;
    int saved = Connection::busyTimeoutMs();
};

// A second connection inside a transaction on the file. `writes` holds the write lock: reads go
// on, writes fail once the busy time-out passed. `everything` holds the file alone: reads fail too.
class HeldFileLock {
public:
    enum class Hold { writes, everything };
    HeldFileLock(const QString& path, Hold hold) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        const char* begin = hold == Hold::writes ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
        EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldFileLock() { release(); }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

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

// A 10 ms timer on the UI thread; the longest gap between its ticks is how long the thread was
// kept from its event loop.
class UiTicks {
public:
    UiTicks() {
        m_sinceTick.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_count;
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart());
        });
        m_timer.start();
    }
    int count() const { return m_count; }
    qint64 longestGapMs() const { return std::max(m_longestGapMs, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
    int m_count = 0;
};

} // namespace vd::test
