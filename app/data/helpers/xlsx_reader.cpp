#include "data/helpers/xlsx_reader.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace vd {

XlsxError::XlsxError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind) {}

namespace {

// Hands on the inflated bytes of one part while counting them; past a limit it reports an end
// of data and remembers why, so that the XML reader stops where it is.
class CountingDevice : public QIODevice {
public:
    CountingDevice(QIODevice& inner, qint64 partLimit, qint64& total, qint64 totalLimit)
        : m_inner(inner)
        , m_partLimit(partLimit)
        , m_total(total)
        , m_totalLimit(totalLimit) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_exceeded)
            return -1;
        const qint64 got = m_inner.read(data, maxSize);
        if (got <= 0)
            return got;
        m_part += got;
        m_total += got;
        if (m_part > m_partLimit || m_total > m_totalLimit) {
            m_exceeded = true;
            return -1;
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& m_inner;
    qint64 m_partLimit;
    qint64 m_part = 0;
    qint64& m_total;
    qint64 m_totalLimit;
    bool m_exceeded = false;
};

// "AB12" -> 27 (columns from 0); -1 without letters.
int columnOfReference(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const QChar c = reference[i].toUpper();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (column > 1'000'000)
            return 1'000'000;
    }
    return i == 0 ? -1 : column - 1;
}

constexpr int kLastColumns = 16384;

QString shortestText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(QLatin1String("inf")) &&
        !text.contains(QLatin1String("nan")))
        text += QLatin1String(".0");
    return text;
}

// The built-in number formats that show dates or times (ECMA-376, 18.8.30).
XlsxReader::NumberFormat builtInFormat(int id) {
    using F = XlsxReader::NumberFormat;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return F::date;
    if (id == 22)
        return F::dateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return F::time;
    return F::number;
}

} // namespace

struct XlsxReader::Parts {
    QByteArray bytes;
    QBuffer buffer;
    QuaZip zip;
    Limits limits;
    qint64 inflated = 0;

    struct Sheet {
        QString name;
        QString path;
    };
    std::vector<Sheet> sheets;
    QString sharedStringsPath = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPath = QStringLiteral("xl/styles.xml");
    bool date1904 = false;

    Parts(const QByteArray& data, Limits l)
        : bytes(data)
        , buffer(&bytes)
        , zip(&buffer)
        , limits(l) {}

    bool hasPart(const QString& path) { return zip.setCurrentFile(path, QuaZip::csInsensitive); }

    // Streams one part through the reader; `read` pulls its tokens with `next`.
    void parse(const QString& path, const std::function<void(QXmlStreamReader&)>& read) {
        if (!zip.setCurrentFile(path, QuaZip::csInsensitive))
            throw XlsxError(XlsxError::Kind::notAWorkbook,
                            QStringLiteral("the workbook has no %1").arg(path));
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            throw XlsxError(XlsxError::Kind::notAWorkbook, QStringLiteral("cannot open %1").arg(path));
        CountingDevice device(file, limits.maxPartBytes, inflated, limits.maxTotalBytes);
        QXmlStreamReader xml(&device);
        read(xml);
        if (device.exceeded())
            throw XlsxError(XlsxError::Kind::tooLarge,
                            QStringLiteral("%1 inflates past the size limit").arg(path));
        if (xml.hasError())
            throw XlsxError(XlsxError::Kind::notAWorkbook,
                            QStringLiteral("%1 is not well-formed: %2").arg(path, xml.errorString()));
    }
};

namespace {

// The next token; a DTD ends the read (it could declare entities that expand without end).
QXmlStreamReader::TokenType next(QXmlStreamReader& xml) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD)
        throw XlsxError(XlsxError::Kind::doctypeRefused, QStringLiteral("the workbook declares a DTD"));
    return token;
}

// The text of every <t> below the current element (a string item or an inline string), leaving
// out phonetic runs; the reader ends on the element's end.
QString stringItemText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    int phonetic = 0;
    bool inText = false;
    while (!xml.atEnd() && depth > 0) {
        switch (next(xml)) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t"))
                inText = true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == QLatin1String("t"))
                inText = false;
            break;
        case QXmlStreamReader::Characters:
            if (inText && phonetic == 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

QString attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

// The relationship id of a <sheet>: the "id" attribute in the relationships namespace.
QString relationshipId(const QXmlStreamReader& xml) {
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == QLatin1String("id"))
            return a.value().toString();
    return {};
}

QString partPath(const QString& target) {
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

} // namespace

XlsxReader::XlsxReader(const QByteArray& bytes, Limits limits)
    : m(std::make_unique<Parts>(bytes, limits)) {
    if (!m->zip.open(QuaZip::mdUnzip))
        throw XlsxError(XlsxError::Kind::notAWorkbook, QStringLiteral("the file is not a ZIP archive"));

    QHash<QString, QString> targets;
    const QString relsPath = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (m->hasPart(relsPath))
        m->parse(relsPath, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd())
                if (next(xml) == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("Relationship")) {
                    const QString id = attribute(xml, "Id");
                    const QString type = attribute(xml, "Type");
                    const QString target = partPath(attribute(xml, "Target"));
                    targets.insert(id, target);
                    if (type.endsWith(QLatin1String("/sharedStrings")))
                        m->sharedStringsPath = target;
                    else if (type.endsWith(QLatin1String("/styles")))
                        m->stylesPath = target;
                }
        });

    int index = 0;
    m->parse(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (next(xml) != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attribute(xml, "date1904");
                m->date1904 =
                    v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                ++index;
                const QString id = relationshipId(xml);
                m->sheets.push_back(
                    {attribute(xml, "name"),
                     targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index))});
            }
        }
    });
}

XlsxReader::~XlsxReader() = default;

QStringList XlsxReader::sheetNames() const {
    QStringList names;
    for (const auto& s : m->sheets)
        names.push_back(s.name);
    return names;
}

XlsxReader::NumberFormat XlsxReader::classifyFormatCode(const QString& code) {
    // Quoted text, escaped characters and colour or locale brackets say nothing of the kind;
    // elapsed-time brackets ([h], [mm], [ss]) do.
    QString plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QString inner = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's'))
                plain += inner;
            i = close < 0 ? code.size() : close;
        } else {
            plain += c.toLower();
        }
    }
    if (plain == QLatin1String("general"))
        return NumberFormat::number;
    const bool date = plain.contains(u'd') || plain.contains(u'y');
    const bool time = plain.contains(u'h') || plain.contains(u's');
    if (date && time)
        return NumberFormat::dateTime;
    if (date)
        return NumberFormat::date;
    if (time)
        return NumberFormat::time;
    if (plain.contains(u'm'))
        return NumberFormat::date; // months alone ("mmm yyyy" without the year is still a date)
    return NumberFormat::number;
}

QString XlsxReader::numberText(const QString& stored, NumberFormat format, bool date1904) {
    const QString text = stored.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (format != NumberFormat::number && ok && std::isfinite(value) && value >= 0 && value < 2958466) {
        // Whole days and the time of day, to the second.
        qint64 days = static_cast<qint64>(std::floor(value));
        qint64 seconds = std::llround((value - static_cast<double>(days)) * 86400.0);
        if (seconds >= 86400) {
            ++days;
            seconds -= 86400;
        }
        const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
        if (format == NumberFormat::time)
            return time.toString(QStringLiteral("HH:mm:ss"));
        QDate date;
        if (date1904)
            date = QDate(1904, 1, 1).addDays(days);
        else if (days >= 61)
            date = QDate(1899, 12, 30).addDays(days);
        else if (days == 60)
            date = QDate(1900, 2, 28); // the 29 February 1900 the 1900 system counts, which never was
        else
            date = QDate(1899, 12, 31).addDays(days);
        return date.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
               time.toString(QStringLiteral("HH:mm:ss")) + u'Z';
    }
    if (whole.match(text).hasMatch())
        return text.startsWith(u'+') ? text.mid(1) : text;
    if (!ok || !std::isfinite(value))
        return text;
    return shortestText(value);
}

std::vector<QStringList> XlsxReader::readSheet(const std::optional<QString>& name) {
    std::vector<QStringList> rows;
    if (m->sheets.empty())
        return rows;
    const Parts::Sheet* sheet = &m->sheets.front();
    if (name)
        for (const auto& s : m->sheets)
            if (s.name == *name) {
                sheet = &s;
                break;
            }

    std::vector<QString> shared;
    if (m->hasPart(m->sharedStringsPath))
        m->parse(m->sharedStringsPath, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd())
                if (next(xml) == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                    shared.push_back(stringItemText(xml));
        });

    std::vector<NumberFormat> styles; // by cell style index
    if (m->hasPart(m->stylesPath))
        m->parse(m->stylesPath, [&](QXmlStreamReader& xml) {
            QHash<int, NumberFormat> custom;
            bool inCellXfs = false;
            while (!xml.atEnd()) {
                const auto token = next(xml);
                if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = false;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("numFmt")) {
                    custom.insert(attribute(xml, "numFmtId").toInt(),
                                  classifyFormatCode(attribute(xml, "formatCode")));
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = attribute(xml, "numFmtId").toInt();
                    styles.push_back(custom.contains(id) ? custom.value(id) : builtInFormat(id));
                }
            }
        });

    const int maxColumns = m->limits.maxColumns;
    m->parse(sheet->path, [&](QXmlStreamReader& xml) {
        QStringList row;
        bool rowHasText = false;
        int nextColumn = 0;
        while (!xml.atEnd()) {
            const auto token = next(xml);
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
                if (rowHasText) {
                    rows.push_back(row);
                    if (m->limits.maxRows > 0 && static_cast<int>(rows.size()) > m->limits.maxRows)
                        throw XlsxError(XlsxError::Kind::tooManyRows,
                                        QStringLiteral("more than %1 rows").arg(m->limits.maxRows));
                }
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row")) {
                row.clear();
                rowHasText = false;
                nextColumn = 0;
                continue;
            }
            if (xml.name() != QLatin1String("c"))
                continue;

            const QString reference = attribute(xml, "r");
            const int referenced = columnOfReference(reference);
            const int column = referenced >= 0 ? referenced : nextColumn;
            nextColumn = column + 1;
            const QString type = attribute(xml, "t");
            const int style = attribute(xml, "s").toInt();
            QString value;
            bool hasValue = false;
            QString inlineText;
            // The cell's children: <v>, <is> (inline string), <f> (formula, skipped).
            int depth = 1;
            while (!xml.atEnd() && depth > 0) {
                const auto t = next(xml);
                if (t == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = stringItemText(xml);
                        hasValue = true;
                    } else {
                        ++depth;
                    }
                } else if (t == QXmlStreamReader::EndElement) {
                    --depth;
                }
            }
            if (!hasValue)
                continue;

            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qlonglong index = value.trimmed().toLongLong(&ok);
                if (!ok || index < 0 || index >= static_cast<qlonglong>(shared.size()))
                    throw XlsxError(XlsxError::Kind::badSharedString,
                                    QStringLiteral("cell %1 names shared string %2 of %3")
                                        .arg(reference, value.trimmed())
                                        .arg(shared.size()));
                text = shared[static_cast<std::size_t>(index)];
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("b")) {
                text =
                    value.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
            } else if (type == QLatin1String("str") || type == QLatin1String("e") ||
                       type == QLatin1String("d")) {
                text = value;
            } else {
                const NumberFormat format = style >= 0 && style < static_cast<int>(styles.size())
                                                ? styles[static_cast<std::size_t>(style)]
                                                : NumberFormat::number;
                text = numberText(value, format, m->date1904);
            }
            text = text.trimmed();
            if (text.isEmpty())
                continue;
            // Past the last column a spreadsheet program offers, with or without a limit.
            if ((maxColumns > 0 && column >= maxColumns) || column >= kLastColumns)
                throw XlsxError(XlsxError::Kind::tooManyColumns,
                                QStringLiteral("cell %1 lies past column %2").arg(reference).arg(maxColumns));
            while (row.size() < column)
                row.push_back(QString());
            if (row.size() == column)
                row.push_back(text);
            else
                row[column] = text;
            rowHasText = true;
        }
    });
    return rows;
}

} // namespace vd
