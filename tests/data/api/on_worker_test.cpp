#include "data/api/on_worker.h"

#include "data/db/connection.h"
#include "support/statement_threads.h"
#include "support/temp_database.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vd {
namespace {

// Where a piece of work ran.
struct Ran {
    QThread* thread = nullptr;
    bool onDataThread = false;
};

Ran here() {
    return {QThread::currentThread(), DataThread::isCurrent()};
}

template <class T> T answerOf(QFuture<Result<T>> future) {
    future.waitForFinished();
    const Result<T> answer = future.result();
    EXPECT_TRUE(answer.ok()) << (answer.ok() ? "" : answer.failure().message.toStdString());
    return answer.ok() ? answer.value() : T{};
}

TEST(OnWorkerTest, WorkRunsOffTheCallersThreadAndOffTheDataThread) {
    const Ran ran = answerOf(onWorker([] { return here(); }));
    EXPECT_NE(ran.thread, QThread::currentThread());
    EXPECT_FALSE(ran.onDataThread);
    EXPECT_FALSE(DataThread::isCurrent());
}

TEST(OnWorkerTest, WhatTheWorkThrowsIsTheFailureAndAResultIsNotWrappedTwice) {
    QFuture<Result<int>> thrown = onWorker([]() -> int { throw std::runtime_error("archive gone"); });
    thrown.waitForFinished();
    ASSERT_FALSE(thrown.result().ok());
    EXPECT_EQ(thrown.result().failure().kind, FailureKind::unexpected);
    EXPECT_EQ(thrown.result().failure().message, QStringLiteral("archive gone"));

    QFuture<Result<int>> refused = onWorker([]() -> Result<int> { return Failure::refused("no key"); });
    refused.waitForFinished();
    ASSERT_FALSE(refused.result().ok());
    EXPECT_EQ(refused.result().failure().kind, FailureKind::refused);
    EXPECT_EQ(refused.result().failure().message, QStringLiteral("no key"));
}

class OnWorkerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db->execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
    }
    test::TempDatabase m_temp;
    std::shared_ptr<GardenDatabase> m_db = std::shared_ptr<GardenDatabase>(m_temp.another());
};

TEST_F(OnWorkerDatabaseTest, EveryStatementAndTransactionOfAWorkerRunsOnTheDataThread) {
    const test::StatementThreads statements(*m_db);
    const Ran ran = answerOf(onWorker([db = m_db] {
        db->execute(QStringLiteral("INSERT INTO notes (text) VALUES ('a')"));
        db->transaction([&] {
            db->execute(QStringLiteral("INSERT INTO notes (text) VALUES ('b')"));
            db->execute(QStringLiteral("UPDATE notes SET text = 'c' WHERE text = 'b'"));
        });
        EXPECT_EQ(db->select(QStringLiteral("SELECT text FROM notes ORDER BY id")).size(), 2u);
        // A handle of its own on the same file is the same connection.
        GardenDatabase own(db->path());
        EXPECT_EQ(own.select(QStringLiteral("SELECT id FROM notes")).size(), 2u);
        return here();
    }));
    EXPECT_FALSE(ran.onDataThread);
    EXPECT_TRUE(statements.elsewhere().isEmpty()) << statements.elsewhere().join(u'\n').toStdString();
    // The two inserts, the update, the select and the count, besides BEGIN and COMMIT.
    EXPECT_GE(statements.onDataThread(), 5);
}

TEST_F(OnWorkerDatabaseTest, AWorkersStatementWaitsItsTurnBehindWhatTheDataThreadWasGivenFirst) {
    QSemaphore gate;
    std::atomic<bool> earlierWriteDone{false};
    (void)onData([db = m_db, &gate, &earlierWriteDone] {
        gate.acquire();
        db->execute(QStringLiteral("INSERT INTO notes (text) VALUES ('first')"));
        earlierWriteDone = true;
    });
    QSemaphore asking;
    QFuture<Result<QString>> read = onWorker([db = m_db, &asking] {
        asking.release();
        const auto row = db->selectFirst(QStringLiteral("SELECT text FROM notes ORDER BY id"));
        return row ? row->text(QStringLiteral("text")) : QString();
    });
    // The worker cannot read before the write queued ahead of it: it waits for the data thread.
    asking.acquire();
    gate.release();
    EXPECT_EQ(answerOf(read), QStringLiteral("first"));
    EXPECT_TRUE(earlierWriteDone);
}

TEST_F(OnWorkerDatabaseTest, AwaitDataRunsItsPartOnTheDataThreadAndAFailureComesBack) {
    const auto answers = answerOf(onWorker([db = m_db] {
        const Result<Ran> part = awaitData([] { return here(); });
        const Result<int> failed = awaitData([db]() -> int {
            db->execute(QStringLiteral("INSERT INTO missing (x) VALUES (1)"));
            return 1;
        });
        return std::pair{part.ok() && part.value().onDataThread,
                         !failed.ok() && !failed.failure().message.isEmpty()};
    }));
    EXPECT_TRUE(answers.first);
    EXPECT_TRUE(answers.second);
}

TEST_F(OnWorkerDatabaseTest, AWorkerHoldingTheConnectionsLockRunsItsStatementsItself) {
    // The data thread waits for the lock the worker holds: a statement handed to it would never
    // run. The worker runs it itself, and the data thread's call follows once the lock is free.
    QSemaphore locked;
    QFuture<Result<QStringList>> held = onWorker([db = m_db, &locked] {
        const test::StatementThreads statements(*db);
        auto connection = db->connection();
        std::lock_guard lock(connection->mutex());
        locked.release();
        // Long enough for the data thread to start its write and wait on the lock.
        QThread::msleep(20);
        db->execute(QStringLiteral("INSERT INTO notes (text) VALUES ('held')"));
        return statements.elsewhere();
    });
    locked.acquire();
    QFuture<Result<void>> write =
        onData([db = m_db] { db->execute(QStringLiteral("INSERT INTO notes (text) VALUES ('after')")); });
    const QStringList elsewhere = answerOf(held);
    write.waitForFinished();
    EXPECT_TRUE(write.result().ok());
    EXPECT_EQ(elsewhere, QStringList{QStringLiteral("INSERT INTO notes (text) VALUES ('held')")});
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT id FROM notes")).size(), 2u);
}

} // namespace
} // namespace vd
