#pragma once

// Every bound the assistant puts on the language-model services and on the model's tool calls,
// in one place. A reply comes from outside the program: whatever it holds, one question ends
// within these limits.

#include <QtGlobal>

namespace vd::assistant_limits {

// One chat request.
inline constexpr int kConnectTimeoutMs = 20'000;
inline constexpr int kReceiveTimeoutMs = 60'000;
// Longest body read; a longer one ends the request while it arrives.
inline constexpr qint64 kMaxReplyBytes = 2 * 1024 * 1024;
// Deepest nesting of a reply's JSON; deeper documents are refused before anything walks them.
inline constexpr int kMaxReplyDepth = 64;
// Sent with every request, so a runaway model cannot bill the user for an endless answer.
inline constexpr int kMaxCompletionTokens = 4096;

// One question: every request and every tool together.
inline constexpr int kChatDeadlineMs = 120'000;
// Requests that offer the tools; one more, without them, asks for the answer.
inline constexpr int kMaxToolRounds = 5;
inline constexpr double kToolTemperature = 0.3;
inline constexpr double kPlainTemperature = 0.7;
// Longest answer handed to the screen, in characters.
inline constexpr int kMaxAnswerChars = 20'000;

// The model's tool calls.
inline constexpr int kMaxToolCallsPerReply = 10;
inline constexpr int kMaxToolArgumentChars = 2'000;
inline constexpr int kToolTimeoutMs = 5'000;
inline constexpr int kMaxToolResultChars = 4'000;

// The stored transcript.
inline constexpr int kTranscriptMessages = 40;

// The model catalogue.
inline constexpr int kCatalogueTimeoutMs = 8'000;
inline constexpr qint64 kCatalogueCacheSeconds = 86'400;
inline constexpr int kMaxModelAttempts = 5;
inline constexpr int kLiveModelPicks = 3;

} // namespace vd::assistant_limits

namespace vd {

// The time limits of one call; tests shorten them.
struct LlmTimeLimits {
    int chatDeadlineMs = assistant_limits::kChatDeadlineMs;
    int toolTimeoutMs = assistant_limits::kToolTimeoutMs;
};

} // namespace vd
