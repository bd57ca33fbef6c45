#include "data/helpers/friendly_error.h"
#include "data/helpers/redact_secrets.h"
#include "platform/http_error.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using K = HttpError::Kind;

TEST(FriendlyError, SentencesByFailure) {
    const QString loc = QStringLiteral("your location");
    struct Case {
        std::exception_ptr error;
        std::optional<QString> subject;
        QString expected;
    } cases[] = {
        {std::make_exception_ptr(HttpError(K::receiveTimeout, "t")), loc,
         "Couldn't load your location — the request timed out. Check your connection and try again."},
        {std::make_exception_ptr(HttpError(K::badCertificate, "c")), std::nullopt,
         "Something went wrong — a secure connection couldn't be established."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r")), loc,
         "Couldn't load your location. Please try again."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 400)), loc,
         "Couldn't load your location. Please try again."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 401)), loc,
         "Couldn't load your location — the service rejected the request. Check your API key in Settings."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 404)), loc,
         "Couldn't load your location — the service had nothing for that."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 429)), loc,
         "Couldn't load your location — the service is busy right now (rate-limited). Wait a moment and try "
         "again."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 499)), loc,
         "Couldn't load your location. Please try again."},
        {std::make_exception_ptr(HttpError(K::badResponse, "r", 503)), loc,
         "Couldn't load your location — the service is having trouble right now. Try again later."},
        {std::make_exception_ptr(HttpError(K::cancelled, "x")), std::nullopt,
         "Something went wrong — the request was cancelled."},
        {std::make_exception_ptr(HttpError(K::unknown, "u", std::nullopt, true)), std::nullopt,
         "Something went wrong — couldn't connect. Check your internet connection."},
        {std::make_exception_ptr(HttpError(K::unknown, "u")), std::nullopt,
         "Something went wrong. Please try again."},
        {std::make_exception_ptr(SocketError("s")), loc,
         "Couldn't load your location — couldn't connect. Check your internet connection."},
        {std::make_exception_ptr(TimeoutError("t")), std::nullopt,
         "Something went wrong — the request timed out. Check your connection and try again."},
        {std::make_exception_ptr(std::runtime_error("secret text")), std::nullopt,
         "Something went wrong. Please try again."},
        {std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("the forecast"),
         "Couldn't load the forecast. Please try again."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(friendlyError(c.error, c.subject), c.expected);
}

TEST(RedactSecrets, RemovesKeysButKeepsIdsHashesAndPaths) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"https://h.test/p?key=1&b=2 failed", "https://h.test/p?<redacted> failed"},
        {"Authorization: Bearer abc.def", "Authorization: Bearer <redacted>"},
        {"password=hunter2, next", "password=<redacted>, next"},
        {"{\"api_key\": \"xyz\"}", "{\"api_key\": \"<redacted>\"}"},
        {"token a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6e7 seen", "token <redacted> seen"},
        {"UNIQUE constraint failed: kv_cache.key", "UNIQUE constraint failed: kv_cache.key"},
        {"Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig", "Bearer <redacted>"},
        {"unlabelled sk_live_51HxYqLKm3Jd92kfQpZr8VtNw0aBcDeFg leaked", "unlabelled <redacted> leaked"},
        // What a reader needs stays: row ids, fingerprints and file paths.
        {"plant 3f2a9c1e-7b4d-4e21-9a0f-5c6d7e8f9a0b not found",
         "plant 3f2a9c1e-7b4d-4e21-9a0f-5c6d7e8f9a0b not found"},
        {"photo_3f2a9c1e-7b4d-4e21-9a0f-5c6d7e8f9a0b.jpg", "photo_3f2a9c1e-7b4d-4e21-9a0f-5c6d7e8f9a0b.jpg"},
        {"crops.json sha256 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 differs",
         "crops.json sha256 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 differs"},
        {"cannot open /home/ana/Documents/Verdamira/exports/verdamira-export-2026-05-01T07-00-00Z.zip",
         "cannot open /home/ana/Documents/Verdamira/exports/verdamira-export-2026-05-01T07-00-00Z.zip"},
        {"backup C:\\Users\\ana\\Documents\\Verdamira\\restore_points\\rp20260501070000abcdefghijk.db",
         "backup C:\\Users\\ana\\Documents\\Verdamira\\restore_points\\rp20260501070000abcdefghijk.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
} // namespace vd
