#include "shared/data_call.h"

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace vd {

TEST(DataCallTest, TheValueOrTheFailureComesBackOnTheCallersThread) {
    QObject owner;
    QThread* const ui = QThread::currentThread();
    std::optional<int> value;
    bool valueOnUi = false;
    callData(
        &owner, [] { return 42; },
        [&](int v) {
            value = v;
            valueOnUi = QThread::currentThread() == ui;
        },
        [](std::exception_ptr) { FAIL() << "no failure expected"; });
    std::string failure;
    callData(
        &owner, []() -> int { throw std::runtime_error("locked"); },
        [](int) { FAIL() << "no value expected"; },
        [&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
    bool voidDone = false;
    callData(
        &owner, [] {}, [&](std::monostate) { voidDone = true; }, [](std::exception_ptr) {});
    test::drainData();
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(valueOnUi);
    EXPECT_EQ(failure, "locked");
    EXPECT_TRUE(voidDone);
}

TEST(DataCallTest, NothingComesBackToAnObjectThatWentAway) {
    auto owner = std::make_unique<QObject>();
    bool called = false;
    callData(
        owner.get(),
        [] {
            QThread::msleep(20);
            return 1;
        },
        [&](int) { called = true; }, [&](std::exception_ptr) { called = true; });
    owner.reset();
    test::drainData();
    EXPECT_FALSE(called);
}

// Work already done when its answer is watched still answers on a later turn, never inside the
// call: a caller sets its "saving" state after asking and must not find the answer came first.
TEST(DataCallTest, AnAnswerAlreadyThereStillComesOnALaterTurn) {
    QObject owner;
    int answers = 0;
    data_call_detail::answerLater(
        QtFuture::makeReadyFuture(data_call_detail::Outcome<int>{5, nullptr}), &owner,
        [&](int v) { answers += v; }, [](std::exception_ptr) {});
    EXPECT_EQ(answers, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 5);
}

namespace {
// Awaits a value, then work that throws, and reports both and where it resumed.
QCoro::Task<> awaitBoth(std::optional<int>& value, std::string& failure, bool& resumedOnUi) {
    QThread* const ui = QThread::currentThread();
    const auto read = [] { return 7; };
    auto reading = onDataThread(read);
    value = co_await reading;
    resumedOnUi = QThread::currentThread() == ui;
    try {
        const auto fail = []() -> int { throw std::runtime_error("disk full"); };
        auto failing = onDataThread(fail);
        co_await failing;
    } catch (const std::exception& error) {
        failure = error.what();
    }
}
} // namespace

// Coroutines await the data thread the way they await a page: the value, or the very error the
// work threw, rethrown on the UI thread.
TEST(DataCallTest, ACoroutineResumesOnTheUiThreadWithTheValueOrTheErrorThrown) {
    std::optional<int> value;
    std::string failure;
    bool resumedOnUi = false;
    awaitBoth(value, failure, resumedOnUi);
    EXPECT_TRUE(test::waitUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(resumedOnUi);
    EXPECT_EQ(failure, "disk full");
}

} // namespace vd
