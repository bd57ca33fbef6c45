#pragma once

#include "data/enums/enum_support.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vd {

class GardenDatabase;
class RawRow;

// A column of a row read straight from the statement as a QString: empty, or none, for NULL.
QString gardenText(const RawRow& row, int column);
std::optional<QString> gardenOptionalText(const RawRow& row, int column);

// The same text coming back row after row (a place, a name) keeps one shared QString.
class GardenTextCache {
public:
    QString operator()(std::string_view bytes);

private:
    bool m_valid = false;
    QByteArray m_bytes;
    QString m_text;
};

// Strings found by their UTF-8 bytes, without making a QString or a copy to look one up.
struct GardenBytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using GardenBytesSet = std::unordered_set<std::string, GardenBytesHash, std::equal_to<>>;
template <class T>
using GardenBytesMap = std::unordered_map<std::string, T, GardenBytesHash, std::equal_to<>>;

// The reminders one service wrote, found by the bare keys in their notes (kept as UTF-8), read
// once per run and kept up to date with the run's own inserts: a run that makes thousands of
// reminders asks the database for none of their keys.
class GardenReminderKeys {
public:
    GardenReminderKeys(GardenDatabase& db, const QString& prefix);

    bool exists(std::string_view key) const { return m_any.find(key) != m_any.end(); }
    bool exists(const QString& key) const {
        const std::string utf8 = key.toStdString();
        return exists(std::string_view(utf8));
    }
    // Pending, fired or snoozed.
    bool isOpen(std::string_view key) const { return m_open.find(key) != m_open.end(); }
    // When the newest completed or dismissed one was closed, in seconds since the epoch.
    std::optional<std::int64_t> lastClosed(std::string_view key) const {
        const auto found = m_closed.find(key);
        return found == m_closed.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
    }
    // The key counts as written, and open, from now on.
    void add(const QString& key);

private:
    GardenBytesSet m_any;
    GardenBytesSet m_open;
    GardenBytesMap<std::int64_t> m_closed;
};

// A planting's name in a reminder from its variety's and crop's names as read: the variety's, the
// crop's for the placeholder variety, else the fallback.
QString gardenReminderLabel(const QString& variety, const QString& crop, const QString& fallback);

[[noreturn]] void throwUnknownGardenEnum(const char* column, const QString& name, const char* enumName);

// A stored enum read from its name's bytes, the names met before kept; an unknown name makes the
// row unreadable, as the table has it.
template <class E> class GardenEnumReader {
public:
    explicit GardenEnumReader(const char* column)
        : m_column(column) {}
    E operator()(std::string_view bytes) {
        for (const auto& [name, value] : m_seen)
            if (name == bytes)
                return value;
        const QString name = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const auto value = enumFromName<E>(name);
        if (!value)
            throwUnknownGardenEnum(m_column, name, EnumTraits<E>::names().enumName);
        m_seen.emplace_back(std::string(bytes), *value);
        return *value;
    }

private:
    const char* m_column;
    std::vector<std::pair<std::string, E>> m_seen;
};
// Rows of a run found by their planting's id as read (UTF-8), without making a QString a row.
class GardenPlantingIndex {
public:
    void add(std::string_view plantingId, std::size_t row) { m_rows.emplace(std::string(plantingId), row); }
    std::optional<std::size_t> find(std::string_view plantingId) const {
        const auto found = m_rows.find(plantingId);
        return found == m_rows.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

private:
    GardenBytesMap<std::size_t> m_rows;
};

// Inserts a planting's reminder with its bare key in the notes, filed under the planting's place.
// Its id is ReminderIdentity's: an attempt whose id another reminder holds is told by the insert
// itself and the next attempt is tried, so no id is looked up beforehand.
void insertGardenReminder(GardenDatabase& db, GardenReminderKeys& keys, const QDateTime& now,
                          const QString& key, const QString& plantingId,
                          const std::optional<QString>& propertyId, const QString& title, const QString& body,
                          const QDateTime& scheduledFor);

} // namespace vd
