#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace vd {

// A CSV text the reader cannot take: an unclosed quote, or more records or fields than allowed.
class CsvError : public std::runtime_error {
public:
    enum class Kind { unclosedQuote, tooManyRecords, tooManyFields };
    CsvError(Kind kind, int line, const QString& message);
    Kind kind() const { return m_kind; }
    // The line (from 1) where the problem starts.
    int line() const { return m_line; }

private:
    Kind m_kind;
    int m_line;
};

// RFC 4180 records: fields split at commas, double quotes around a field that holds commas, line
// breaks or quotes (a quote inside doubled). Records end at "\r\n", "\n" or "\r". Cells are kept
// as written, untrimmed. Lenient where the RFC is silent: a quote inside an unquoted field, or
// text after a closing quote, is kept as text. The one CSV reader of the program.
class CsvReader {
public:
    struct Limits {
        int maxRecords = 0;            // 0: no limit; blank records are not counted when skipped
        int maxFields = 0;             // 0: no limit
        bool skipBlankRecords = false; // a record whose every field is empty
    };

    // Throws CsvError. A leading byte-order mark is ignored; empty text gives no records.
    static std::vector<QStringList> read(const QString& text, const Limits& limits);
    static std::vector<QStringList> read(const QString& text) { return read(text, Limits{}); }
};

} // namespace vd
