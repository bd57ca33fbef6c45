#pragma once

// Workbooks written by the tests themselves: the parts of an .xlsx file, zipped with QuaZip.
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <vector>

namespace vd::test {

// A part written by a callback in pieces (for parts too large to hold in memory).
using PartWriter = std::function<void(QIODevice&)>;

inline QByteArray zipParts(const std::vector<std::pair<QString, PartWriter>>& parts, int level = 6) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, write] : parts) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, level);
        write(file);
        file.close();
    }
    zip.close();
    return bytes;
}

inline PartWriter text(const QByteArray& content) {
    return [content](QIODevice& out) { out.write(content); };
}

struct TestSheet {
    QString name;
    QByteArray sheetData; // the <row> elements
};

// A workbook with the given sheets, shared strings (<si> elements) and cell styles: each style
// is a number format id, and `customFormats` adds numFmt codes by id.
inline QByteArray workbook(const std::vector<TestSheet>& sheets, const QByteArray& sharedStrings = {},
                           const std::vector<int>& styles = {},
                           const std::map<int, QString>& customFormats = {}, bool date1904 = false,
                           const QByteArray& prolog = {}) {
    QByteArray book = "<?xml version=\"1.0\"?>" + prolog +
                      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    if (date1904)
        book += "<workbookPr date1904=\"1\"/>";
    book += "<sheets>";
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<std::pair<QString, PartWriter>> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(static_cast<int>(i) + 1);
        book +=
            "<sheet name=\"" + sheets[i].name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        // Stored in reverse file names, so that only the relationships can tell which is which.
        const QByteArray file = "sheet" + QByteArray::number(static_cast<int>(sheets.size() - i)) + ".xml";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/" +
                file + "\"/>";
        parts.push_back(
            {QStringLiteral("xl/worksheets/") + QString::fromLatin1(file),
             text("<?xml version=\"1.0\"?><worksheet "
                  "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                  sheets[i].sheetData + "</sheetData></worksheet>")});
    }
    book += "</sheets></workbook>";
    rels += "<Relationship Id=\"rIdS\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
            "Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rIdT\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
            "Target=\"styles.xml\"/></Relationships>";
    QByteArray styleXml = "<?xml version=\"1.0\"?><styleSheet "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>";
    for (const auto& [id, code] : customFormats)
        styleXml += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" +
                    code.toHtmlEscaped().toUtf8() + "\"/>";
    styleXml += "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>";
    for (int id : styles)
        styleXml += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
    styleXml += "</cellXfs></styleSheet>";
    parts.push_back({QStringLiteral("xl/workbook.xml"), text(book)});
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), text(rels)});
    parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                     text("<?xml version=\"1.0\"?><sst "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                          sharedStrings + "</sst>")});
    parts.push_back({QStringLiteral("xl/styles.xml"), text(styleXml)});
    return zipParts(parts);
}

} // namespace vd::test
