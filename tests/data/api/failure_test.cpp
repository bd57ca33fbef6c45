#include "data/api/failure.h"

#include "data/api/on_data.h"
#include "data/errors.h"
#include "data/helpers/friendly_error.h"
#include "data/services/locations/no_active_place_error.h"
#include "data/services/plant_names/identification_photo.h"
#include "data/services/plant_names/plantnet_service.h"
#include "platform/http_error.h"
#include "platform/secret_store.h"

#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vd {
namespace {

// What a façade answers when its work throws `error` (the catch every façade call runs through).
template <class E> Failure answeredFailure(const E& error) {
    const Result<int> answer = caughtFailure([&]() -> int { throw error; });
    EXPECT_FALSE(answer.ok());
    return answer.ok() ? Failure{} : answer.failure();
}

NetworkFailure http(HttpError::Kind kind, std::optional<int> status = std::nullopt, bool socket = false) {
    return {NetworkFailure::Source::http, kind, status, socket};
}

// A façade's failure carries, as values, what the screens tell apart: the kind, the database
// code and file (whose folder a full disk names), the error's whole text, the network failure's
// kind and status, and the detail that only the error's class said.
TEST(FailureTest, AFacadesFailureCarriesWhatTheScreensTellApart) {
    const QString file = QStringLiteral("/home/ana/garden/garden.sqlite");
    struct Case {
        const char* name;
        Failure failure;
        FailureKind kind;
        QString message;
        QString errorText;
        int sqliteCode = 0;
        QString path{};
        std::optional<NetworkFailure> network = std::nullopt;
        FailureDetail detail = FailureDetail::none;
    };
    const Case cases[] = {
        {"full disk", answeredFailure(SqliteError(13, QStringLiteral("database or disk is full"), {}, file)),
         FailureKind::diskFull, QStringLiteral("database or disk is full"),
         QStringLiteral("SqliteError(13): database or disk is full"), 13, file},
        {"read-only folder", answeredFailure(SqliteError(8 | (6 << 8), QStringLiteral("readonly"), {}, file)),
         FailureKind::readOnly, QStringLiteral("readonly"), QStringLiteral("SqliteError(1544): readonly"),
         8 | (6 << 8), file},
        {"damaged file", answeredFailure(DamagedFileError(file, QStringLiteral("malformed"))),
         FailureKind::damaged, file + QStringLiteral(" is damaged: malformed"),
         file + QStringLiteral(" is damaged: malformed"), 0, file},
        {"refused field", answeredFailure(InvalidDataException(QStringLiteral("A name is needed"))),
         FailureKind::refused, QStringLiteral("A name is needed"),
         QStringLiteral("InvalidDataException: A name is needed")},
        {"refused argument", answeredFailure(std::invalid_argument("quantity must be positive")),
         FailureKind::refused, QStringLiteral("quantity must be positive"),
         QStringLiteral("quantity must be positive")},
        {"no active place",
         answeredFailure(NoActivePlaceError()),
         FailureKind::refused,
         QStringLiteral("no active location"),
         QStringLiteral("no active location"),
         0,
         {},
         std::nullopt,
         FailureDetail::noActivePlace},
        {"timed out",
         answeredFailure(HttpError(HttpError::Kind::receiveTimeout, QStringLiteral("GET x: stalled"))),
         FailureKind::unreachable,
         QStringLiteral("GET x: stalled"),
         QStringLiteral("GET x: stalled"),
         0,
         {},
         http(HttpError::Kind::receiveTimeout)},
        {"refused status",
         answeredFailure(HttpError(HttpError::Kind::badResponse, QStringLiteral("GET x (status 429)"), 429)),
         FailureKind::unexpected,
         QStringLiteral("GET x (status 429)"),
         QStringLiteral("GET x (status 429)"),
         0,
         {},
         http(HttpError::Kind::badResponse, 429)},
        {"socket under the client",
         answeredFailure(HttpError(HttpError::Kind::unknown, QStringLiteral("reset"), std::nullopt, true)),
         FailureKind::unreachable,
         QStringLiteral("reset"),
         QStringLiteral("reset"),
         0,
         {},
         http(HttpError::Kind::unknown, std::nullopt, true)},
        {"socket",
         answeredFailure(SocketError("host not found")),
         FailureKind::unreachable,
         QStringLiteral("host not found"),
         QStringLiteral("host not found"),
         0,
         {},
         NetworkFailure{NetworkFailure::Source::socket}},
        {"time limit",
         answeredFailure(TimeoutError("no answer in 10 s")),
         FailureKind::unreachable,
         QStringLiteral("no answer in 10 s"),
         QStringLiteral("no answer in 10 s"),
         0,
         {},
         NetworkFailure{NetworkFailure::Source::timeout}},
        {"no keyring",
         answeredFailure(SecretStoreUnavailableError("no keyring service")),
         FailureKind::unexpected,
         QStringLiteral("no keyring service"),
         QStringLiteral("no keyring service"),
         0,
         {},
         std::nullopt,
         FailureDetail::keyringMissing},
        {"keyring locked",
         answeredFailure(SecretStoreError("timed out")),
         FailureKind::unexpected,
         QStringLiteral("timed out"),
         QStringLiteral("timed out"),
         0,
         {},
         std::nullopt,
         FailureDetail::keyringFailed},
        {"unreadable photo",
         answeredFailure(PhotoUnreadableError()),
         FailureKind::unexpected,
         QStringLiteral("photo unreadable"),
         QStringLiteral("photo unreadable"),
         0,
         {},
         std::nullopt,
         FailureDetail::photoUnreadable},
        {"service refused", answeredFailure(PlantNetException(QStringLiteral("Species not found"))),
         FailureKind::unexpected, QStringLiteral("Species not found"), QStringLiteral("Species not found")},
        {"anything else", answeredFailure(std::runtime_error("boom")), FailureKind::unexpected,
         QStringLiteral("boom"), QStringLiteral("boom")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.failure.kind, c.kind);
        EXPECT_EQ(c.failure.message, c.message);
        EXPECT_EQ(c.failure.errorText, c.errorText);
        EXPECT_EQ(c.failure.sqliteCode, c.sqliteCode);
        EXPECT_EQ(c.failure.path, c.path);
        EXPECT_EQ(c.failure.network, c.network);
        EXPECT_EQ(c.failure.detail, c.detail);
    }
}

// A failure thrown on through a provider's body comes back whole, and a worker's error that
// QtConcurrent wrapped is read as the worker's own.
TEST(FailureTest, AFailureThrownOnOrWrappedIsReadAsItWas) {
    Failure original = failureOf(std::make_exception_ptr(
        HttpError(HttpError::Kind::badResponse, QStringLiteral("GET x (status 503)"), 503)));
    original.detail = FailureDetail::keyringFailed;
    const Failure back = failureOf(std::make_exception_ptr(ThrownFailure(original)));
    EXPECT_EQ(back.kind, original.kind);
    EXPECT_EQ(back.message, original.message);
    EXPECT_EQ(back.errorText, original.errorText);
    EXPECT_EQ(back.network, original.network);
    EXPECT_EQ(back.detail, original.detail);
    EXPECT_EQ(QString::fromUtf8(ThrownFailure(original).what()), QStringLiteral("GET x (status 503)"));
    // A failure no error raised reads as its message.
    EXPECT_EQ(QString::fromUtf8(ThrownFailure(Failure::refused(QStringLiteral("gone"))).what()),
              QStringLiteral("gone"));

    auto worker = QtConcurrent::run([]() -> int { throw SocketError("refused"); });
    std::exception_ptr wrapped;
    try {
        worker.waitForFinished();
    } catch (...) {
        wrapped = std::current_exception();
    }
    ASSERT_TRUE(wrapped);
    const Failure unwrapped = failureOf(wrapped);
    EXPECT_EQ(unwrapped.kind, FailureKind::unreachable);
    EXPECT_EQ(unwrapped.network, NetworkFailure{NetworkFailure::Source::socket});
    EXPECT_EQ(unwrapped.errorText, QStringLiteral("refused"));
}

// The sentence for a failed call reads the same from the failure as from the error it was, also
// after the failure went through a provider.
TEST(FailureTest, TheFriendlySentenceIsTheSameFromTheFailure) {
    const std::exception_ptr errors[] = {
        std::make_exception_ptr(HttpError(HttpError::Kind::connectTimeout, QStringLiteral("a"))),
        std::make_exception_ptr(HttpError(HttpError::Kind::badCertificate, QStringLiteral("b"))),
        std::make_exception_ptr(HttpError(HttpError::Kind::badResponse, QStringLiteral("c"), 401)),
        std::make_exception_ptr(HttpError(HttpError::Kind::badResponse, QStringLiteral("c"), 503)),
        std::make_exception_ptr(HttpError(HttpError::Kind::cancelled, QStringLiteral("d"))),
        std::make_exception_ptr(HttpError(HttpError::Kind::connectionError, QStringLiteral("e"))),
        std::make_exception_ptr(HttpError(HttpError::Kind::unknown, QStringLiteral("f"), std::nullopt, true)),
        std::make_exception_ptr(SocketError("g")),
        std::make_exception_ptr(TimeoutError("h")),
        std::make_exception_ptr(SqliteError(5, QStringLiteral("busy"))),
        std::make_exception_ptr(std::runtime_error("i")),
    };
    for (const auto& error : errors) {
        const QString expected = friendlyError(error, QStringLiteral("the weather"));
        const Failure failure = failureOf(error);
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(friendlyError(failure, QStringLiteral("the weather")), expected);
        EXPECT_EQ(
            friendlyError(std::make_exception_ptr(ThrownFailure(failure)), QStringLiteral("the weather")),
            expected);
    }
}

} // namespace
} // namespace vd
