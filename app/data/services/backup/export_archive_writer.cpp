#include "data/services/backup/export_archive_writer.h"

#include "data/db/database_snapshot.h"
#include "data/db/garden_database.h"
#include "data/helpers/csv_writer.h"
#include "data/services/backup/export_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <charconv>
#include <cmath>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

namespace vd {

namespace {

using Row = DatabaseSnapshot::Row;
using Kind = DatabaseSnapshot::Row::Kind;

// Text compresses well at the fastest level; photos are stored as they are (JPEG already is).
constexpr int kTextLevel = Z_BEST_SPEED;
constexpr qsizetype kFlushBytes = 1 << 20;
const QByteArray kBlobFieldPrefix = QByteArrayLiteral("[blob ");
const QByteArray kBlobFieldSuffix = QByteArray(" bytes \xE2\x80\x94 see JSON]"); // em dash

void appendInteger(QByteArray& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// One entry of the archive being written: buffered, flushed in large writes, checked on close.
class ArchiveEntry {
public:
    ArchiveEntry(QuaZip& zip, const QString& name, const QDateTime& at, int level, const QString& archivePath)
        : m_file(&zip)
        , m_archivePath(archivePath) {
        QuaZipNewInfo info(name);
        info.dateTime = at;
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int method = level == 0 ? 0 : Z_DEFLATED;
        if (!m_file.open(QIODevice::WriteOnly, info, nullptr, 0, method, level))
            failed();
    }
    QByteArray& buffer() { return m_buffer; }
    void flushIfFull() {
        if (m_buffer.size() >= kFlushBytes)
            flush();
    }
    void flush() {
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            failed();
        m_buffer.clear();
    }
    void close() {
        flush();
        m_file.close();
        if (m_file.getZipError() != ZIP_OK)
            failed();
    }

private:
    [[noreturn]] void failed() {
        QString reason = m_file.getZip() && m_file.getZip()->getIoDevice()
                             ? m_file.getZip()->getIoDevice()->errorString()
                             : QString();
        if (reason.isEmpty() || reason == QStringLiteral("Unknown error"))
            reason = QStringLiteral("the ZIP writer reported error %1").arg(m_file.getZipError());
        throw ExportError(QStringLiteral("Could not write %1: %2").arg(m_archivePath, reason), m_archivePath);
    }

    QuaZipFile m_file;
    QString m_archivePath;
    QByteArray m_buffer;
};

// The member lines of one table's rows: `"name": ` at the row objects' depth, made once per table.
std::vector<QByteArray> memberPrefixes(const Row& row) {
    std::vector<QByteArray> prefixes;
    prefixes.reserve(row.size());
    for (int c = 0; c < row.size(); ++c) {
        QByteArray prefix("        ");
        ExportArchiveWriter::appendJsonString(prefix, row.name(c));
        prefix.append(": ");
        prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

int keysColumnOf(const Row& row, bool keysTable) {
    if (!keysTable)
        return -1;
    for (int c = 0; c < row.size(); ++c) {
        if (row.name(c) == QByteArrayView(ExportArchiveWriter::kKeysColumn))
            return c;
    }
    return -1;
}

void appendJsonValue(QByteArray& out, const Row& row, int c) {
    switch (row.kind(c)) {
    case Kind::null:
        out.append("null");
        return;
    case Kind::integer:
        appendInteger(out, row.integer(c));
        return;
    case Kind::real:
        ExportArchiveWriter::appendReal(out, row.real(c));
        return;
    case Kind::text:
        ExportArchiveWriter::appendJsonString(out, row.bytes(c));
        return;
    case Kind::blob: {
        const QByteArrayView bytes = row.bytes(c);
        if (bytes.isEmpty()) {
            out.append("[]");
            return;
        }
        out.append("[\n");
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            out.append("          ");
            appendInteger(out, static_cast<unsigned char>(bytes[i]));
            out.append(i + 1 < bytes.size() ? ",\n" : "\n");
        }
        out.append("        ]");
        return;
    }
    }
}

void appendCsvValue(QByteArray& out, const Row& row, int c) {
    switch (row.kind(c)) {
    case Kind::null:
        return;
    case Kind::integer:
        appendInteger(out, row.integer(c));
        return;
    case Kind::real:
        ExportArchiveWriter::appendReal(out, row.real(c));
        return;
    case Kind::text:
        CsvWriter::appendField(out, row.bytes(c));
        return;
    case Kind::blob:
        out.append(kBlobFieldPrefix);
        appendInteger(out, row.bytes(c).size());
        out.append(kBlobFieldSuffix);
        return;
    }
}

void appendHeader(QByteArray& out, const QStringList& names) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            out.append(',');
        CsvWriter::appendField(out, names[i].toUtf8());
    }
}

} // namespace

ExportArchiveWriter::ExportArchiveWriter(const DatabaseSnapshot& snapshot,
                                         std::vector<ExportArchiveTable> tables, PhotoFileLookup photoFile)
    : m_snapshot(snapshot)
    , m_tables(std::move(tables))
    , m_photoFile(std::move(photoFile)) {}

QString ExportArchiveWriter::exportedAtText(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

void ExportArchiveWriter::appendReal(QByteArray& out, double value) {
    // JSON has no infinities; SQLite keeps NaN as NULL already.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const QByteArrayView text(digits, end - digits);
    out.append(text);
    // A real stays a real when read back.
    if (!text.contains('.') && !text.contains('e'))
        out.append(".0");
}

void ExportArchiveWriter::appendJsonString(QByteArray& out, QByteArrayView utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.append('"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.sliced(from, i - from));
        from = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    out.append(utf8.sliced(from));
    out.append('"');
}

ExportArchiveSummary ExportArchiveWriter::write(QIODevice& device, ExportKind kind,
                                                const QDateTime& exportedAt) const {
    const QString archivePath = [&] {
        auto* file = qobject_cast<QFile*>(&device);
        return file ? file->fileName() : QString();
    }();
    ExportArchiveSummary summary;
    std::vector<std::int64_t> counts;
    for (const auto& table : m_tables) {
        counts.push_back(m_snapshot.rowCount(table.name));
        summary.rowCountTotal += counts.back();
        summary.tables << table.name;
    }

    QuaZip zip(&device);
    zip.setUtf8Enabled(true);
    zip.setZip64Enabled(true);
    // The caller flushes the file to the disk before it is renamed.
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        throw ExportError(QStringLiteral("Could not write %1: %2").arg(archivePath, device.errorString()),
                          archivePath);

    {
        ArchiveEntry json(zip, kJsonEntry, exportedAt.toLocalTime(), kTextLevel, archivePath);
        QByteArray& out = json.buffer();
        out.append("{\n  \"schema_version\": ");
        appendInteger(out, GardenDatabase::kSchemaVersion);
        out.append(",\n  \"exported_at\": ");
        appendJsonString(out, exportedAtText(exportedAt).toUtf8());
        out.append(",\n  \"app\": \"garden\",\n  \"kind\": ");
        appendJsonString(out, enumName(kind).toUtf8());
        out.append(",\n  \"table_count\": ");
        appendInteger(out, static_cast<std::int64_t>(m_tables.size()));
        out.append(",\n  \"row_count_total\": ");
        appendInteger(out, summary.rowCountTotal);
        out.append(",\n  \"tables\": ");
        if (m_tables.empty())
            out.append("{}");
        else
            out.append("{\n");
        for (std::size_t t = 0; t < m_tables.size(); ++t) {
            const auto& table = m_tables[t];
            out.append("    ");
            appendJsonString(out, table.name.toUtf8());
            out.append(": [");
            std::vector<QByteArray> prefixes;
            int keysColumn = -1;
            bool first = true;
            m_snapshot.forEachRow(table.name, [&](const Row& row) {
                if (first) {
                    prefixes = memberPrefixes(row);
                    keysColumn = keysColumnOf(row, table.name == kKeysTable);
                }
                out.append(first ? "\n      {\n" : ",\n      {\n");
                first = false;
                for (int c = 0; c < row.size(); ++c) {
                    out.append(prefixes[c]);
                    if (c == keysColumn)
                        out.append("\"{}\"");
                    else
                        appendJsonValue(out, row, c);
                    out.append(c + 1 < row.size() ? ",\n" : "\n");
                }
                out.append("      }");
                json.flushIfFull();
            });
            out.append(first ? "]" : "\n    ]");
            out.append(t + 1 < m_tables.size() ? ",\n" : "\n  }");
        }
        out.append("\n}");
        json.close();
    }

    for (const auto& table : m_tables) {
        ArchiveEntry csv(zip, QStringLiteral("tables/") + table.name + QStringLiteral(".csv"),
                         exportedAt.toLocalTime(), kTextLevel, archivePath);
        QByteArray& out = csv.buffer();
        bool first = true;
        int keysColumn = -1;
        m_snapshot.forEachRow(table.name, [&](const Row& row) {
            if (first) {
                QStringList header;
                for (int c = 0; c < row.size(); ++c)
                    header << QString::fromUtf8(row.name(c));
                appendHeader(out, header);
                keysColumn = keysColumnOf(row, table.name == kKeysTable);
                first = false;
            }
            for (int c = 0; c < row.size(); ++c) {
                out.append(c == 0 ? "\r\n" : ",");
                if (c == keysColumn)
                    out.append("{}");
                else
                    appendCsvValue(out, row, c);
            }
            csv.flushIfFull();
        });
        if (first)
            appendHeader(out, table.declaredColumns);
        csv.close();
    }

    if (m_photoFile) {
        QStringList rowPaths;
        m_snapshot.forEachRow(QStringLiteral("photos"), [&](const Row& row) {
            for (int c = 0; c < row.size(); ++c) {
                const QByteArrayView name = row.name(c);
                if ((name == QByteArrayView("file_path") || name == QByteArrayView("thumbnail_path")) &&
                    row.kind(c) == Kind::text)
                    rowPaths << QString::fromUtf8(row.bytes(c));
            }
        });
        QSet<QString> added;
        for (const QString& rowPath : rowPaths) {
            const std::optional<QString> file = m_photoFile(rowPath);
            if (!file)
                continue;
            const QString entryName = QStringLiteral("photos/") + QFileInfo(*file).fileName();
            if (added.contains(entryName))
                continue;
            QFile source(*file);
            // A photo removed since the snapshot was taken is simply not in the archive.
            if (!source.open(QIODevice::ReadOnly))
                continue;
            added.insert(entryName);
            ArchiveEntry entry(zip, entryName, exportedAt.toLocalTime(), 0, archivePath);
            while (!source.atEnd()) {
                entry.buffer().append(source.read(kFlushBytes));
                entry.flush();
            }
            entry.close();
        }
        summary.photoFiles = static_cast<int>(added.size());
    }

    zip.close();
    if (zip.getZipError() != ZIP_OK)
        throw ExportError(QStringLiteral("Could not write %1: %2").arg(archivePath, device.errorString()),
                          archivePath);
    return summary;
}

} // namespace vd
