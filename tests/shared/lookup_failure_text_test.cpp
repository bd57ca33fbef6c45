/*
 * Checks by table which sentence lookupFailureText gives for each kind of HttpError, passed to it
 * as an exception_ptr.
 */
#include "shared/lookup_failure_text.h"

#include "platform/http_error.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// An answer that came but could not be used says what was wrong, not "Network error (HTTP 200)".
TEST(LookupFailureText, SaysWhatWasWrongWithAnAnswer) {
    // For badBody the reason is kept, while the request before it and the "(status 200)" after it
    // are dropped. The "lat" 95 row has neither, so its message is kept whole. badResponse uses
    // only the number, giving "HTTP 503", and connectionError gives a fixed sentence.
    const struct {
        HttpError error;
        const char* text;
    } cases[] = {
        {HttpError(HttpError::Kind::badBody,
                   "GET https://geo.example/search: the answer is larger than 1048576 bytes (status 200)",
                   200),
         "The look-up service sent an answer that could not be used: the answer is larger than 1048576 "
         "bytes."},
        {HttpError(HttpError::Kind::badBody, "the geocoder's answer has \"lat\" 95, outside -90 to 90"),
         "The look-up service sent an answer that could not be used: the geocoder's answer has \"lat\" 95, "
         "outside -90 to 90."},
        {HttpError(HttpError::Kind::badBody,
                   "GET https://geo.example/search: the answer nests deeper than 32 "
                   "levels (status 200)",
                   200),
         "The look-up service sent an answer that could not be used: the answer nests deeper than 32 "
         "levels."},
        {HttpError(HttpError::Kind::badResponse, "GET https://geo.example/search: rejected (status 503)",
                   503),
         "Network error (HTTP 503). Try again in a moment."},
        {HttpError(HttpError::Kind::connectionError, "GET https://geo.example/search: could not reach"),
         "No network connection."},
    };
    // None of the expected texts contains "that location", so the second argument must not show up
    // for these kinds.
    for (const auto& c : cases)
        EXPECT_EQ(lookupFailureText(std::make_exception_ptr(c.error), QStringLiteral("that location")),
                  QString::fromUtf8(c.text))
            << c.error.what();
}

} // namespace
} // namespace vd
