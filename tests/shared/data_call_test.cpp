#include "shared/data_call.h"

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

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

} // namespace vd
