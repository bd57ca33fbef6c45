#include "data/services/backup/streaming_json_parser.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vd {

namespace {

constexpr std::int64_t kJsonChunkBytes = 1 << 16;

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes that end a plain run of a string: the quote, the escape, control characters and the
// start of a multi-byte sequence (checked on its own).
bool endsStringRun(unsigned char c) {
    return c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
}

} // namespace

StreamingJsonParser::StreamingJsonParser(Pull pull)
    : m_pull(std::move(pull))
    , m_buffer(static_cast<std::size_t>(kJsonChunkBytes)) {}

bool StreamingJsonParser::fill() {
    if (m_done)
        return false;
    if (m_end)
        m_consumedBefore += static_cast<std::uint64_t>(m_end - m_buffer.data()); // the chunk read whole
    const std::int64_t n = m_pull(m_buffer.data(), kJsonChunkBytes);
    if (n <= 0) {
        m_done = true;
        m_next = m_end = m_buffer.data();
        return false;
    }
    m_next = m_buffer.data();
    m_end = m_next + n;
    return true;
}

std::uint64_t StreamingJsonParser::offset() const {
    return m_consumedBefore + static_cast<std::uint64_t>(m_next ? m_next - m_buffer.data() : 0);
}

bool StreamingJsonParser::fail(const QString& what) {
    if (m_error.isEmpty())
        m_error = QStringLiteral("parse error at byte %1: %2").arg(offset()).arg(what);
    return false;
}

bool StreamingJsonParser::tooLong(std::size_t size) {
    if (size <= maxTokenBytes)
        return false;
    m_tokenTooLong = true;
    fail(QStringLiteral("a value longer than %1 bytes").arg(maxTokenBytes));
    return true;
}

void StreamingJsonParser::skipSpace() {
    for (;;) {
        while (m_next < m_end) {
            const char c = *m_next;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++m_next;
        }
        if (!fill())
            return;
    }
}

bool StreamingJsonParser::readUtf8Tail(unsigned char lead, std::string& out) {
    int count = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        count = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else
        return fail(QStringLiteral("ill-formed UTF-8 in a string"));
    out += static_cast<char>(lead);
    for (int i = 0; i < count; ++i) {
        const int c = peek();
        if (c < 0 || c < low || c > high)
            return fail(QStringLiteral("ill-formed UTF-8 in a string"));
        out += static_cast<char>(c);
        ++m_next;
        low = 0x80;
        high = 0xBF;
    }
    return true;
}

bool StreamingJsonParser::readHex4(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = peek();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return fail(QStringLiteral("\\u must be followed by four hex digits"));
        ++m_next;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
}

bool StreamingJsonParser::readEscape(std::string& out) {
    const int c = peek();
    if (c < 0)
        return fail(QStringLiteral("the input ends inside a string"));
    ++m_next;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out += static_cast<char>(c);
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u': {
        std::uint32_t code = 0;
        if (!readHex4(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return fail(QStringLiteral("a low surrogate without its high one"));
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (peek() != '\\')
                return fail(QStringLiteral("a high surrogate without its low one"));
            ++m_next;
            if (peek() != 'u')
                return fail(QStringLiteral("a high surrogate without its low one"));
            ++m_next;
            std::uint32_t low = 0;
            if (!readHex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return fail(QStringLiteral("a high surrogate without its low one"));
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }
    default:
        return fail(QStringLiteral("an unknown escape in a string"));
    }
}

// After the opening quote.
bool StreamingJsonParser::readString(std::string& out) {
    out.clear();
    for (;;) {
        const char* run = m_next;
        while (m_next < m_end && !endsStringRun(static_cast<unsigned char>(*m_next)))
            ++m_next;
        out.append(run, static_cast<std::size_t>(m_next - run));
        if (tooLong(out.size()))
            return false;
        if (m_next == m_end) {
            if (!fill())
                return fail(QStringLiteral("the input ends inside a string"));
            continue;
        }
        const auto c = static_cast<unsigned char>(*m_next++);
        if (c == '"')
            return true;
        if (c == '\\') {
            if (!readEscape(out))
                return false;
        } else if (c < 0x20) {
            return fail(QStringLiteral("a control character in a string"));
        } else if (!readUtf8Tail(c, out)) {
            return false;
        }
    }
}

bool StreamingJsonParser::readNumber(Sax& sax) {
    m_text.clear();
    bool integral = true;
    const auto digits = [&] {
        bool any = false;
        for (int c; (c = peek()) >= '0' && c <= '9'; ++m_next) {
            m_text += static_cast<char>(c);
            any = true;
        }
        return any && !tooLong(m_text.size());
    };
    if (peek() == '-') {
        m_text += '-';
        ++m_next;
    }
    if (peek() == '0') {
        m_text += '0';
        ++m_next;
        if (const int c = peek(); c >= '0' && c <= '9')
            return fail(QStringLiteral("a number with a leading zero"));
    } else if (!digits())
        return fail(QStringLiteral("a number without digits"));
    if (peek() == '.') {
        integral = false;
        m_text += '.';
        ++m_next;
        if (!digits())
            return fail(QStringLiteral("a number without digits after its point"));
    }
    if (const int c = peek(); c == 'e' || c == 'E') {
        integral = false;
        m_text += 'e';
        ++m_next;
        if (const int sign = peek(); sign == '+' || sign == '-') {
            m_text += static_cast<char>(sign);
            ++m_next;
        }
        if (!digits())
            return fail(QStringLiteral("a number without digits in its exponent"));
    }
    const char* first = m_text.data();
    const char* last = first + m_text.size();
    if (integral) {
        std::int64_t whole = 0;
        if (const auto r = std::from_chars(first, last, whole); r.ec == std::errc() && r.ptr == last)
            return sax.number_integer(whole);
        std::uint64_t large = 0;
        if (const auto r = std::from_chars(first, last, large); r.ec == std::errc() && r.ptr == last)
            return sax.number_unsigned(large);
    }
    double real = 0;
    const auto r = std::from_chars(first, last, real);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(real))
        return fail(QStringLiteral("the number %1 is out of range").arg(QString::fromStdString(m_text)));
    return sax.number_float(real, m_text);
}

bool StreamingJsonParser::readLiteral(const char* word) {
    for (const char* c = word; *c; ++c) {
        if (peek() != static_cast<unsigned char>(*c))
            return fail(QStringLiteral("an unknown word"));
        ++m_next;
    }
    return true;
}

bool StreamingJsonParser::parse(Sax& sax) {
    enum class Open : char { object, array };
    enum class Step { value, afterValue, key };
    std::vector<Open> open;
    Step step = Step::value;
    for (;;) {
        skipSpace();
        const int c = peek();
        switch (step) {
        case Step::value:
            switch (c) {
            case '{':
                ++m_next;
                if (!sax.start_object(static_cast<std::size_t>(-1)))
                    return false;
                skipSpace();
                if (peek() == '}') {
                    ++m_next;
                    if (!sax.end_object())
                        return false;
                    step = Step::afterValue;
                } else {
                    open.push_back(Open::object);
                    step = Step::key;
                }
                continue;
            case '[':
                ++m_next;
                if (!sax.start_array(static_cast<std::size_t>(-1)))
                    return false;
                skipSpace();
                if (peek() == ']') {
                    ++m_next;
                    if (!sax.end_array())
                        return false;
                    step = Step::afterValue;
                } else
                    open.push_back(Open::array);
                continue;
            case '"':
                ++m_next;
                if (!readString(m_text) || !sax.string(m_text))
                    return false;
                break;
            case 't':
                if (!readLiteral("true") || !sax.boolean(true))
                    return false;
                break;
            case 'f':
                if (!readLiteral("false") || !sax.boolean(false))
                    return false;
                break;
            case 'n':
                if (!readLiteral("null") || !sax.null())
                    return false;
                break;
            case -1:
                return fail(QStringLiteral("the input ends where a value was expected"));
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    if (!readNumber(sax))
                        return false;
                    break;
                }
                return fail(QStringLiteral("an unexpected character where a value was expected"));
            }
            step = Step::afterValue;
            continue;
        case Step::key:
            if (c != '"')
                return fail(QStringLiteral("a member name was expected"));
            ++m_next;
            if (!readString(m_text) || !sax.key(m_text))
                return false;
            skipSpace();
            if (peek() != ':')
                return fail(QStringLiteral("':' was expected after a member name"));
            ++m_next;
            step = Step::value;
            continue;
        case Step::afterValue:
            if (open.empty()) {
                if (c != -1)
                    return fail(QStringLiteral("more follows the document"));
                return true;
            }
            if (c == ',') {
                ++m_next;
                step = open.back() == Open::object ? Step::key : Step::value;
                continue;
            }
            if (open.back() == Open::object && c == '}') {
                ++m_next;
                open.pop_back();
                if (!sax.end_object())
                    return false;
                continue;
            }
            if (open.back() == Open::array && c == ']') {
                ++m_next;
                open.pop_back();
                if (!sax.end_array())
                    return false;
                continue;
            }
            return fail(c == -1 ? QStringLiteral("the input ends inside the document")
                                : QStringLiteral("',' or the end of the object or list was expected"));
        }
    }
}

} // namespace vd
