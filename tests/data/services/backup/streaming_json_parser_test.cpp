/*
 * Checks a pull-based JSON parser against nlohmann::json, used as the reference for both accepted
 * and refused input. Test text reaches the parser through a read callback that copies out a
 * bounded slice per call, so tokens can be split at chosen places. The parser turns those bytes
 * into handler events, and one handler forwards them to the reference library's own document
 * builder so that whole documents can be compared. A second handler returns false midway, to tell
 * a stop asked for by the handler from a syntax error.
 */
#include "data/services/backup/streaming_json_parser.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vd {
namespace {

// The reference parser's document builder behind the handler interface.
struct DomBuilderSax : nlohmann::json_sax<nlohmann::json> {
    // The builder writes straight into `out` by reference, so that document must outlive this
    // handler. The `false` turns off the builder's exceptions.
    explicit DomBuilderSax(nlohmann::json& out)
        : dom(out, false) {}
    bool null() override { return dom.null(); }
    bool boolean(bool v) override { return dom.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom.number_float(v, s); }
    bool string(string_t& v) override { return dom.string(v); }
    bool binary(binary_t& v) override { return dom.binary(v); }
    bool start_object(std::size_t n) override { return dom.start_object(n); }
    bool key(string_t& v) override { return dom.key(v); }
    bool end_object() override { return dom.end_object(); }
    bool start_array(std::size_t n) override { return dom.start_array(n); }
    bool end_array() override { return dom.end_array(); }
    // Not passed on to `dom`; the false return is the whole answer, and the message is read from
    // the parser instead.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom;
};

// Parses `text` handed over `chunk` bytes at a time into a document.
std::optional<nlohmann::json> parsedInChunks(const std::string& text, std::size_t chunk,
                                             QString* error = nullptr) {
    // Captured by reference below, so the read position carries over from one callback call to the
    // next.
    std::size_t at = 0;
    StreamingJsonParser parser([&](char* out, std::int64_t max) -> std::int64_t {
        // The smallest of three limits: the chunk size, the room in `out`, and what is left. With
        // 7 bytes of text, a chunk of 3 and enough room, successive calls return 3, 3, 1 and then
        // 0, which marks the end of input.
        const std::size_t n = std::min({chunk, static_cast<std::size_t>(max), text.size() - at});
        std::memcpy(out, text.data() + at, n);
        at += n;
        return static_cast<std::int64_t>(n);
    });
    nlohmann::json result;
    DomBuilderSax dom(result);
    const bool ok = parser.parse(dom);
    if (error)
        *error = parser.error();
    // After a failed parse `result` may hold a half-built document, so it is dropped rather than
    // returned.
    return ok ? std::optional<nlohmann::json>(result) : std::nullopt;
}

// Every value the reference parser reads is read alike, whatever the chunk boundaries.
TEST(StreamingJsonParser, ReadsWhatTheReferenceParserReads) {
    const std::string cases[] = {
        R"({})",
        R"([])",
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        R"( { "n" : -0 , "f" : 1.5e-3 , "g" : -12.25E+2, "big": 18446744073709551615, "neg": -9223372036854775808 } )",
        R"({"over":123456789012345678901234567890})",
        R"(["esc \" \\ \/ \b \f \n \r \t", "\u00e9\u4e2d\ud83c\udf45", "caf\u00c3", "plain é 中 🍅"])",
        R"("a lone string")",
        R"(42)",
        "[[[[[]]]],{\"k\":[{}]}]",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const nlohmann::json expected = nlohmann::json::parse(text);
        // One byte at a time splits every escape, literal and multi-byte character; 3 still cuts
        // some four-byte ones. 65536 exceeds every case, so there the chunk size never causes a
        // split.
        for (const std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1) << 16}) {
            const auto got = parsedInChunks(text, chunk);
            // ASSERT leaves the test on failure, so the dereference below never meets an empty
            // optional.
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, expected);
        }
    }
}

TEST(StreamingJsonParser, RefusesWhatIsNotStrictJson) {
    // 1e999 is well-formed but overflows a double. Among the bad bytes, C0 AF would decode to
    // 0x2F, which fits in one byte, ED A0 80 to U+D800, and F4 90 80 80 to U+110000.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        R"([1 2])",
        R"([01])",
        R"([1.])",
        R"([1e])",
        R"([-])",
        R"([1e999])",
        R"(["unterminated)",
        "[\"tab\there\"]",
        R"(["\x"])",
        R"(["\u12"])",
        R"(["\ud83c"])",
        R"(["\udf45"])",
        "[\"caf\xe9\"]",
        "[\"\xc0\xaf\"]",         // overlong
        "[\"\xed\xa0\x80\"]",     // an encoded surrogate
        "[\"\xf4\x90\x80\x80\"]", // beyond U+10FFFF
        "[\"\xe2\x82\"]",         // cut short
        "[tru]",
        "[nul]",
        "{} {}",
        "{}x",
        "// comment\n{}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // `accept` reports a refusal as false instead of throwing, and guards the table against
        // text the reference would read.
        EXPECT_FALSE(nlohmann::json::accept(text)) << "the reference agrees";
        for (const std::size_t chunk : {std::size_t(1), std::size_t(1) << 16}) {
            QString error;
            EXPECT_FALSE(parsedInChunks(text, chunk, &error));
            // Only the prefix is checked, so neither the offset nor the wording after it is fixed
            // by this test.
            EXPECT_TRUE(error.startsWith(QStringLiteral("parse error at byte "))) << error.toStdString();
        }
    }
}

// A handler that stops the parse leaves no error of the parser's own.
TEST(StreamingJsonParser, AHandlerStopsTheParse) {
    // The events run start_object, key "a", then start_array, where the handler stops. The text
    // itself is valid, so the failure can come only from the handler.
    const std::string text = R"({"a":[1]})";
    std::size_t at = 0;
    StreamingJsonParser parser([&](char* out, std::int64_t max) -> std::int64_t {
        const std::size_t n = std::min(static_cast<std::size_t>(max), text.size() - at);
        std::memcpy(out, text.data() + at, n);
        at += n;
        return static_cast<std::int64_t>(n);
    });
    // Returning true lets the parse go on, so every event except start_array is passed over.
    struct Stopper : nlohmann::json_sax<nlohmann::json> {
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return false; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
            return false;
        }
    } stopper;
    EXPECT_FALSE(parser.parse(stopper));
    // An empty error next to a false result is how a caller tells a handler's stop from malformed
    // input.
    EXPECT_TRUE(parser.error().isEmpty());
}

} // namespace
} // namespace vd
