#pragma once

#include "data/enums.h"

#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reminders as one rule-engine run sees them, read once at its start and kept up to date
// with the run's own writes, so that each of the many key lookups of a run is a hash look-up
// rather than a scan of every reminder ever made. A key lookup finds the reminders whose notes
// hold "[key]" anywhere, ASCII letters regardless of case (the same rows as the LIKE lookup of the
// key convention, with no character acting as a wildcard).
class ReminderIndex {
public:
    struct Entry {
        QString id{};
        QString title{};
        std::optional<QString> body{};
        qint64 scheduledFor = 0;
        ReminderStatus status = ReminderStatus::pending;
        std::optional<qint64> completedAt{};
        qint64 updatedAt = 0;
        std::optional<QString> notes{};
        std::optional<QString> propertyId{};
        std::optional<QString> ruleTemplateId{};
        std::optional<QString> targetType{};
        std::optional<QString> targetId{};

        bool isOpen() const {
            return status == ReminderStatus::pending || status == ReminderStatus::fired ||
                   status == ReminderStatus::snoozed;
        }
    };

    void load(GardenDatabase& db);
    bool isLoaded() const { return m_loaded; }

    std::vector<Entry*> withKey(const QString& key);
    std::vector<Entry*> withTemplateAndTarget(const QString& ruleTemplateId, const QString& targetId);
    // Aims a reminder of the index at another target, filed again so the look-ups above find it
    // there.
    void retarget(Entry& entry, const std::optional<QString>& targetId);
    std::vector<Entry*> withTemplate(const QString& ruleTemplateId);
    // The open reminders whose notes hold "[" and then `prefix` anywhere, ASCII letters regardless
    // of case, in the order read (then added). The first call files the open ones by the text after
    // each "[" in sorted order, so a run's many supersedings each look at the few under their
    // prefix rather than walk them all. A run only ever closes a reminder it read, never opens one
    // again.
    std::vector<Entry*> openWithKeyPrefix(const QString& prefix);
    // Every reminder, in the order read (then the order added).
    void forEach(const std::function<void(Entry&)>& fn);
    Entry* find(const QString& id);

    void add(Entry entry);

    // ASCII letters lower-cased, everything else as it is (how SQLite's LIKE folds case).
    static QString asciiFolded(const QString& text);
    // Every text between a "[" and a later "]" of the notes: the keys a lookup can find them by.
    static std::vector<QString> bracketedSpans(const QString& notes);
    // Whether the notes hold "[" and then `foldedPrefix` (ASCII-folded), ASCII letters regardless
    // of case. It copies nothing.
    static bool holdsKeyStarting(const std::optional<QString>& notes, QStringView foldedPrefix);

private:
    void indexEntry(std::size_t slot);
    void indexKeyStarts(std::size_t slot);
    // Shorter prefixes are looked for in every reminder.
    static constexpr qsizetype kKeyStartLength = 4;

    bool m_loaded = false;
    std::deque<Entry> m_entries;
    QHash<QString, std::size_t> m_byId;
    QMultiHash<QString, std::size_t> m_byKey;
    QMultiHash<QString, std::size_t> m_byTemplate;
    // By template and target as filed: a run asks for each reminder it makes, and walking every
    // one of the template each time grew with the square of them.
    QHash<std::pair<QString, QString>, QList<std::size_t>> m_byTemplateAndTarget;
    // The reminders open at the first prefix look-up and those added since, by the ASCII-folded
    // text after each "[" of their notes; none until first asked.
    std::optional<std::multimap<QString, std::size_t>> m_byKeyStart;
};

} // namespace vd
