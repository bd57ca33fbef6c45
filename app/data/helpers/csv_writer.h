#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace vd {

// RFC 4180 records, the counterpart of CsvReader: fields joined by ",", records by "\r\n" with no
// line end after the last. A field is quoted when it holds a comma, a quote, a CR or an LF, or
// begins or ends with a space (readers trim those otherwise); inner quotes are doubled. Nothing
// else is quoted, an empty field neither. The one CSV writer of the program.
class CsvWriter {
public:
    // Appends one UTF-8 field, quoted when it must be.
    static void appendField(QByteArray& out, QByteArrayView utf8);
    static bool needsQuotes(QByteArrayView utf8);

    // Whole text of the records.
    static QString write(const QList<QStringList>& records);
};

} // namespace vd
