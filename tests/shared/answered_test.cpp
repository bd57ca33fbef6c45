#include "shared/answered.h"

#include "data/api/on_data.h"
#include "data/errors.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/friendly_error.h"
#include "platform/http_error.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace vd {

// A façade call runs on the data thread; its answer, value or failure, comes back on the thread
// that asked, and what the work threw arrives as a failure naming its kind.
TEST(AnsweredTest, TheValueOrTheFailureComesBackOnTheCallersThread) {
    QObject owner;
    QThread* const ui = QThread::currentThread();
    std::optional<int> value;
    bool valueOnUi = false;
    bool ranOnData = false;
    whenAnswered(
        &owner, onData([&ranOnData] {
            ranOnData = DataThread::isCurrent();
            return 42;
        }),
        [&](int v) {
            value = v;
            valueOnUi = QThread::currentThread() == ui;
        },
        [](const Failure&) { FAIL() << "no failure expected"; });
    std::optional<Failure> failure;
    whenAnswered(
        &owner, onData([]() -> int { throw SqliteError(13, QStringLiteral("database or disk is full")); }),
        [](int) { FAIL() << "no value expected"; }, [&](const Failure& f) { failure = f; });
    std::optional<Failure> refused;
    whenAnswered(
        &owner, onData([] { throw std::invalid_argument("a name is needed"); }), [] { FAIL() << "refused"; },
        [&](const Failure& f) { refused = f; });
    bool voidDone = false;
    whenAnswered(
        &owner, onData([] {}), [&] { voidDone = true; }, [](const Failure&) {});
    test::drainData();
    QCoreApplication::processEvents();
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(valueOnUi);
    EXPECT_TRUE(ranOnData);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, FailureKind::diskFull);
    EXPECT_EQ(failure->message, QStringLiteral("database or disk is full"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, FailureKind::refused);
    EXPECT_EQ(refused->message, QStringLiteral("a name is needed"));
    EXPECT_TRUE(voidDone);
}

TEST(AnsweredTest, NothingComesBackToAnObjectThatWentAway) {
    auto owner = std::make_unique<QObject>();
    bool called = false;
    whenAnswered(
        owner.get(), onData([] {
            QThread::msleep(20);
            return 1;
        }),
        [&](int) { called = true; }, [&](const Failure&) { called = true; });
    owner.reset();
    test::drainData();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// An answer already there when it is watched still comes on a later turn, never inside the call:
// a caller sets its "saving" state after asking and must not find the answer came first.
TEST(AnsweredTest, AnAnswerAlreadyThereStillComesOnALaterTurn) {
    QObject owner;
    int answers = 0;
    whenAnswered(
        &owner, QtFuture::makeReadyFuture(Result<int>(5)), [&](int v) { answers += v; },
        [](const Failure&) {});
    EXPECT_EQ(answers, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 5);
}

namespace {
// Awaits a value, then work that fails, and reports both and where it resumed.
QCoro::Task<> awaitBothAnswers(std::optional<int>& value, std::optional<Failure>& failure,
                               bool& resumedOnUi) {
    QThread* const ui = QThread::currentThread();
    auto reading = onData([] { return 7; });
    const Result<int> read = co_await reading;
    value = read.ok() ? std::optional<int>(read.value()) : std::nullopt;
    resumedOnUi = QThread::currentThread() == ui;
    auto failing = onData([]() -> int { throw StateError(QStringLiteral("No active property")); });
    const Result<int> failed = co_await failing;
    failure = failed.ok() ? std::nullopt : std::optional<Failure>(failed.failure());
}
} // namespace

// Coroutines await a façade's future: the value, or the failure, on the UI thread; nothing throws.
TEST(AnsweredTest, ACoroutineResumesOnTheUiThreadWithTheValueOrTheFailure) {
    std::optional<int> value;
    std::optional<Failure> failure;
    bool resumedOnUi = false;
    awaitBothAnswers(value, failure, resumedOnUi);
    EXPECT_TRUE(test::waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(resumedOnUi);
    EXPECT_EQ(failure->kind, FailureKind::refused);
    EXPECT_EQ(failure->message, QStringLiteral("No active property"));
}

// A future provider's error state carries the façade's failure whole, so its texts stay the same.
TEST(AnsweredTest, AProvidersFutureFailsWithTheFacadesFailure) {
    auto future = valueOrError(onData([]() -> int { throw StateError(QStringLiteral("gone")); }));
    std::exception_ptr error;
    try {
        future.waitForFinished();
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(exceptionText(error), QStringLiteral("gone"));
    EXPECT_EQ(failureOf(error).kind, FailureKind::refused);
    EXPECT_EQ(failureOf(error).message, QStringLiteral("gone"));
    auto offline = valueOrError(
        onData([]() -> int { throw HttpError(HttpError::Kind::connectionError, QStringLiteral("GET x")); }));
    try {
        offline.waitForFinished();
    } catch (...) {
        error = std::current_exception();
    }
    EXPECT_EQ(
        friendlyError(error, QStringLiteral("the forecast")),
        QStringLiteral("Couldn't load the forecast — couldn't connect. Check your internet connection."));
    auto fine = valueOrError(onData([] { return 3; }));
    fine.waitForFinished();
    EXPECT_EQ(fine.result(), 3);
}

} // namespace vd
