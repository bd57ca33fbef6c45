#include "data/helpers/csv_reader.h"

namespace vd {

CsvError::CsvError(Kind kind, int line, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_line(line) {}

std::vector<QStringList> CsvReader::read(const QString& text, const Limits& limits) {
    std::vector<QStringList> records;
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype end = text.size();
    if (i >= end)
        return records;

    int line = 1;
    QStringList record;
    QString field;
    bool quoted = false;  // inside a quoted stretch
    int quoteLine = 0;    // where that stretch began
    bool anyText = false; // the record holds a non-empty field

    const auto endField = [&] {
        if (!field.isEmpty())
            anyText = true;
        record.push_back(field);
        field.clear();
        if (limits.maxFields > 0 && record.size() > limits.maxFields)
            throw CsvError(
                CsvError::Kind::tooManyFields, line,
                QStringLiteral("line %1 has more than %2 columns").arg(line).arg(limits.maxFields));
    };
    const auto endRecord = [&] {
        endField();
        if (anyText || !limits.skipBlankRecords) {
            records.push_back(record);
            if (limits.maxRecords > 0 && static_cast<int>(records.size()) > limits.maxRecords)
                throw CsvError(CsvError::Kind::tooManyRecords, line,
                               QStringLiteral("more than %1 rows").arg(limits.maxRecords));
        }
        record.clear();
        anyText = false;
    };

    while (i < end) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < end && text[i + 1] == u'"') {
                    field += u'"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            if (c == u'\n' || (c == u'\r' && !(i + 1 < end && text[i + 1] == u'\n')))
                ++line;
            field += c;
            ++i;
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            ++i;
            continue;
        }
        if (c == u',') {
            endField();
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            endRecord();
            i += (c == u'\r' && i + 1 < end && text[i + 1] == u'\n') ? 2 : 1;
            ++line;
            continue;
        }
        field += c;
        ++i;
    }
    if (quoted)
        throw CsvError(CsvError::Kind::unclosedQuote, quoteLine,
                       QStringLiteral("the quote opened on line %1 is never closed").arg(quoteLine));
    // A last record without a line break after it.
    const QChar last = text[end - 1];
    if (!(last == u'\n' || last == u'\r') || !record.isEmpty() || !field.isEmpty())
        endRecord();
    return records;
}

} // namespace vd
