#include "data/helpers/csv_writer.h"

namespace vd {

bool CsvWriter::needsQuotes(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return false;
    if (utf8.front() == ' ' || utf8.back() == ' ')
        return true;
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

void CsvWriter::appendField(QByteArray& out, QByteArrayView utf8) {
    if (!needsQuotes(utf8)) {
        out.append(utf8);
        return;
    }
    out.append('"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '"')
            continue;
        out.append(utf8.sliced(from, i + 1 - from));
        out.append('"');
        from = i + 1;
    }
    out.append(utf8.sliced(from));
    out.append('"');
}

QString CsvWriter::write(const QList<QStringList>& records) {
    QByteArray out;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append("\r\n");
        const QStringList& fields = records[i];
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (f > 0)
                out.append(',');
            appendField(out, fields[f].toUtf8());
        }
    }
    return QString::fromUtf8(out);
}

} // namespace vd
