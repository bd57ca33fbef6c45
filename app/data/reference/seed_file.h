#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace vd {

using OrderedJson = nlohmann::ordered_json;

// A shipped or user-supplied data file that cannot be used: names the file, the entry and the key.
class SeedFileError : public std::runtime_error {
public:
    SeedFileError(QString file, QString entry, QString key, QString problem);
    const QString& file() const { return m_file; }
    const QString& entry() const { return m_entry; }
    const QString& key() const { return m_key; }
    const QString& problem() const { return m_problem; }
    QString message() const { return QString::fromStdString(what()); }

private:
    QString m_file, m_entry, m_key, m_problem;
};

namespace seed_file {

// Reads and decodes an asset ("assets/seed/x.json") whole; the top level must be an object.
OrderedJson loadObject(const QString& assetPath);
// The same from text already read (file names the source in errors).
OrderedJson parseObject(const QByteArray& text, const QString& file);
// The raw bytes of an asset, or nothing when it cannot be read.
std::optional<QByteArray> readRaw(const QString& assetPath);

QString text(const OrderedJson& value);
QString typeName(const OrderedJson& value);
// Compact JSON, keys in their order.
QString compact(const OrderedJson& value);

// Strict type checks on one entry; every failure names file, entry and key.
class EntryCheck {
public:
    EntryCheck(QString file, QString entry, const OrderedJson& object, QString keyPrefix = {})
        : m_file(std::move(file))
        , m_entry(std::move(entry))
        , m_object(object)
        , m_prefix(std::move(keyPrefix)) {}

    const OrderedJson& object() const { return m_object; }
    bool has(const char* key) const; // present and not null

    void requireString(const char* key) const;
    void requireBool(const char* key) const;
    void requireInt(const char* key) const;
    void requireArray(const char* key) const;
    void requireObject(const char* key) const;
    void optionalString(const char* key) const;
    void optionalBool(const char* key) const;
    void optionalInt(const char* key) const;
    void optionalNumber(const char* key) const;
    void optionalArray(const char* key) const;
    void optionalObject(const char* key) const;
    // A nested object checked under "key." names.
    EntryCheck nested(const char* key) const;
    // Element i of an array under "key[i]." names; fails unless it is an object.
    EntryCheck element(const char* key, std::size_t index) const;
    const QString& prefix() const { return m_prefix; }
    [[noreturn]] void fail(const QString& key, const QString& problem) const;

private:
    void expect(const char* key, bool required, bool (*ok)(const OrderedJson&), const char* what) const;

    QString m_file;
    QString m_entry;
    const OrderedJson& m_object;
    QString m_prefix;
};

// The array under a list key of a file's top level; fails naming the file when absent or no array.
const OrderedJson& listOf(const OrderedJson& top, const char* key, const QString& file);
// Entry label for messages: list[index] "name".
QString entryLabel(const char* list, std::size_t index, const OrderedJson& entry);

} // namespace seed_file
} // namespace vd
