#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vd {

// A strict JSON parser (RFC 8259: UTF-8 checked, no comments, nothing after the value) that pulls
// its bytes in chunks and reports what it meets to a SAX handler, like nlohmann's sax_parse but
// several times faster on large documents: strings are copied a run at a time instead of a
// character at a time. Nesting is kept on a stack of its own, so depth costs no recursion; the
// handler bounds it. Memory: one chunk and the longest single token.
class StreamingJsonParser {
public:
    using Sax = nlohmann::json_sax<nlohmann::json>;
    // Fills `out` with up to `max` bytes: the number given, 0 at the end, below 0 on failure
    // (read as the end).
    using Pull = std::function<std::int64_t(char* out, std::int64_t max)>;

    explicit StreamingJsonParser(Pull pull);

    // True when the whole input was one JSON value and every handler call returned true. False
    // when a handler stopped the parse (error() empty) or the input is not JSON (error() says why).
    bool parse(Sax& sax);
    const QString& error() const { return m_error; }

    // The longest string or number taken; a longer one stops the parse with tokenTooLong() set.
    std::size_t maxTokenBytes = std::size_t(-1);
    bool tokenTooLong() const { return m_tokenTooLong; }

private:
    bool fill();
    int peek() {
        if (m_next == m_end && !fill())
            return -1;
        return static_cast<unsigned char>(*m_next);
    }
    void skipSpace();
    bool fail(const QString& what);
    bool readString(std::string& out);
    bool readUtf8Tail(unsigned char lead, std::string& out);
    bool readEscape(std::string& out);
    bool readHex4(std::uint32_t& value);
    bool readNumber(Sax& sax);
    bool readLiteral(const char* word);
    bool tooLong(std::size_t size);
    std::uint64_t offset() const;

    Pull m_pull;
    std::vector<char> m_buffer;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    std::uint64_t m_consumedBefore = 0; // bytes of the chunks before the current one
    bool m_done = false;
    bool m_tokenTooLong = false;
    QString m_error;
    std::string m_text;
};

} // namespace vd
