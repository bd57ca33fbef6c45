#include "data/services/backup/import_payload.h"

#include <algorithm>
#include <cstring>

namespace vd {

namespace {

// How a packed value is tagged.
enum class Packed : unsigned char { null, integer, real, text, bytes };

// Rows are packed into chunks of this size (a larger row gets a chunk of its own), so the table
// grows without ever copying what it holds.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
constexpr std::size_t kFirstChunkBytes = std::size_t(4) << 10;

void putCount(std::string& out, std::uint64_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<char>((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
}

std::uint64_t takeCount(const char*& at) {
    std::uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        n |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

template <typename T> void putRaw(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

template <typename T> T takeRaw(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
}

void packRow(std::string& out, const ImportRow& row) {
    putCount(out, row.cells.size());
    out.push_back(row.malformed ? 1 : 0);
    for (const auto& [column, value] : row.cells) {
        putCount(out, static_cast<std::uint64_t>(column));
        if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            out.push_back(static_cast<char>(Packed::integer));
            putRaw(out, *whole);
        } else if (const auto* real = std::get_if<double>(&value)) {
            out.push_back(static_cast<char>(Packed::real));
            putRaw(out, *real);
        } else if (const auto* text = std::get_if<QString>(&value)) {
            out.push_back(static_cast<char>(Packed::text));
            const QByteArray utf8 = text->toUtf8();
            putCount(out, static_cast<std::uint64_t>(utf8.size()));
            out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
            out.push_back(static_cast<char>(Packed::bytes));
            putCount(out, static_cast<std::uint64_t>(bytes->size()));
            out.append(bytes->constData(), static_cast<std::size_t>(bytes->size()));
        } else
            out.push_back(static_cast<char>(Packed::null));
    }
}

// Unpacks the row at `at` into `row` (its storage reused) and moves `at` past it.
void unpackRow(const char*& at, ImportRow& row) {
    const auto count = takeCount(at);
    row.malformed = *at++ != 0;
    row.cells.resize(count);
    for (auto& [column, value] : row.cells) {
        column = static_cast<int>(takeCount(at));
        switch (static_cast<Packed>(*at++)) {
        case Packed::integer:
            value = takeRaw<std::int64_t>(at);
            break;
        case Packed::real:
            value = takeRaw<double>(at);
            break;
        case Packed::text: {
            const auto size = static_cast<qsizetype>(takeCount(at));
            value = QString::fromUtf8(at, size);
            at += size;
            break;
        }
        case Packed::bytes: {
            const auto size = static_cast<qsizetype>(takeCount(at));
            value = QByteArray(at, size);
            at += size;
            break;
        }
        case Packed::null:
            value = SqlValue{};
            break;
        }
    }
}

} // namespace

void ImportTable::appendRow(const ImportRow& row) {
    thread_local std::string packed;
    packed.clear();
    packRow(packed, row);
    if (m_chunks.empty() || m_chunks.back().size() + packed.size() > m_chunks.back().capacity()) {
        // Small tables stay small: chunks double from a few kilobytes up to their full size.
        const std::size_t next =
            m_chunks.empty() ? kFirstChunkBytes : std::min(kChunkBytes, m_chunks.back().capacity() * 2);
        m_chunks.emplace_back();
        m_chunks.back().reserve(std::max(next, packed.size()));
        m_heldBytes += static_cast<qint64>(m_chunks.back().capacity());
    }
    m_chunks.back().append(packed);
    ++m_rowCount;
}

void ImportTable::forEachRow(const std::function<void(const ImportRow&)>& visit) const {
    ImportRow row;
    for (const std::string& chunk : m_chunks) {
        const char* at = chunk.data();
        const char* end = at + chunk.size();
        while (at < end) {
            unpackRow(at, row);
            visit(row);
        }
    }
}

ImportRow ImportTable::firstRow() const {
    ImportRow row;
    if (!m_chunks.empty() && !m_chunks.front().empty()) {
        const char* at = m_chunks.front().data();
        unpackRow(at, row);
    }
    return row;
}

const SqlValue* ImportTable::cell(const ImportRow& row, const QString& column) const {
    const int index = static_cast<int>(columns.indexOf(column));
    if (index < 0)
        return nullptr;
    for (const auto& [i, value] : row.cells) {
        if (i == index)
            return &value;
    }
    return nullptr;
}

} // namespace vd
