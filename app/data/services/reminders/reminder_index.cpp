/*
 * Holds the reminders in a deque and files each one's slot number, its position there, in hashes
 * by id, by bracketed key in its notes, by template and by template with target. load fills the
 * deque in rowid order and add appends to it, both filing through indexEntry; the list look-ups
 * gather slots and turn them into pointers through inSlotOrder. Nothing is removed short of a new
 * load, so slots stay valid between loads. Callers get pointers to the live entries, so what they
 * change there is seen by later look-ups, but only retarget files an entry again.
 */
#include "data/services/reminders/reminder_index.h"

#include "data/db/garden_database.h"
#include "data/tables/reminders_table.h"

#include <algorithm>

namespace vd {

// Folding keeps the length and position of every character, so a folded prefix can be compared
// with the notes index by index.
QString ReminderIndex::asciiFolded(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// Each "[" is paired with every "]" after it, not just the nearest: "[a][b]" gives "a", "a][b" and
// "b". A key that itself contains brackets is found this way too.
std::vector<QString> ReminderIndex::bracketedSpans(const QString& notes) {
    std::vector<QString> spans;
    for (qsizetype open = notes.indexOf(u'['); open >= 0; open = notes.indexOf(u'[', open + 1))
        for (qsizetype close = notes.indexOf(u']', open + 1); close >= 0;
             close = notes.indexOf(u']', close + 1))
            spans.push_back(notes.mid(open + 1, close - open - 1));
    return spans;
}

// Only the notes are folded here, so a prefix passed with capitals would never match them. An
// empty prefix matches any notes with a "[".
bool ReminderIndex::holdsKeyStarting(const std::optional<QString>& notes, QStringView foldedPrefix) {
    if (!notes)
        return false;
    const qsizetype length = foldedPrefix.size();
    // Once too few characters are left after one "[", the same holds for every later one, so the
    // search can end there.
    for (qsizetype at = notes->indexOf(u'['); at >= 0 && at + 1 + length <= notes->size();
         at = notes->indexOf(u'[', at + 1)) {
        qsizetype i = 0;
        while (i < length) {
            const QChar c = notes->at(at + 1 + i);
            if ((c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c) != foldedPrefix.at(i))
                break;
            ++i;
        }
        if (i == length)
            return true;
    }
    return false;
}

// Pointers handed out before a load are invalid after it, since the entries are cleared first.
void ReminderIndex::load(GardenDatabase& db) {
    m_entries.clear();
    m_byId.clear();
    m_byKey.clear();
    m_byTemplate.clear();
    m_byTemplateAndTarget.clear();
    m_byKeyStart.reset();
    const auto rows = db.select(QStringLiteral(
        "SELECT id, title, body, scheduled_for, status, completed_at, updated_at, notes, property_id, "
        "rule_template_id, target_type, target_id FROM reminders ORDER BY rowid"));
    const auto optionalText = [](const ResultRow& row, const QString& column) -> std::optional<QString> {
        const SqlValue* v = row.find(column);
        if (!v || isNull(*v))
            return std::nullopt;
        return row.text(column);
    };
    for (const auto& row : rows) {
        Entry e;
        e.id = row.text(QStringLiteral("id"));
        e.title = row.text(QStringLiteral("title"));
        e.body = optionalText(row, QStringLiteral("body"));
        e.scheduledFor = row.integer(QStringLiteral("scheduled_for"));
        // A status this version does not know counts as finished: it never blocks as open.
        e.status = enumFromName<ReminderStatus>(row.text(QStringLiteral("status")))
                       .value_or(ReminderStatus::completed);
        if (const SqlValue* v = row.find(QStringLiteral("completed_at")); v && !isNull(*v))
            e.completedAt = row.integer(QStringLiteral("completed_at"));
        e.updatedAt = row.integer(QStringLiteral("updated_at"));
        e.notes = optionalText(row, QStringLiteral("notes"));
        e.propertyId = optionalText(row, QStringLiteral("property_id"));
        e.ruleTemplateId = optionalText(row, QStringLiteral("rule_template_id"));
        e.targetType = optionalText(row, QStringLiteral("target_type"));
        e.targetId = optionalText(row, QStringLiteral("target_id"));
        add(std::move(e));
    }
    // Set last, so a first load that throws leaves the index unloaded and RuleEngine::reminders()
    // tries again.
    m_loaded = true;
}

// Appending to a deque leaves references to its elements valid, so pointers already handed out
// survive an add.
void ReminderIndex::add(Entry entry) {
    m_entries.push_back(std::move(entry));
    indexEntry(m_entries.size() - 1);
}

void ReminderIndex::indexEntry(std::size_t slot) {
    const Entry& e = m_entries[slot];
    // With a repeated id the later slot replaces the earlier one here, while both stay in the
    // deque.
    m_byId.insert(e.id, slot);
    if (e.notes && e.notes->contains(u'['))
        for (const QString& span : bracketedSpans(*e.notes))
            m_byKey.insert(asciiFolded(span), slot);
    if (e.ruleTemplateId) {
        m_byTemplate.insert(*e.ruleTemplateId, slot);
        if (e.targetId)
            m_byTemplateAndTarget[{*e.ruleTemplateId, *e.targetId}].push_back(slot);
    }
    // Before the first prefix look-up there is nothing to keep up to date: openWithKeyPrefix files
    // all open entries when it builds the map.
    if (m_byKeyStart)
        indexKeyStarts(slot);
}

void ReminderIndex::indexKeyStarts(std::size_t slot) {
    const std::optional<QString>& notes = m_entries[slot].notes;
    if (!notes)
        return;
    // Only a "[" with at least four characters after it is filed: "[abcd" is, "[abc" is not.
    // Prefixes shorter than that never use the map, so nothing is missed.
    for (qsizetype at = notes->indexOf(u'['); at >= 0 && at + kKeyStartLength < notes->size();
         at = notes->indexOf(u'[', at + 1))
        m_byKeyStart->emplace(asciiFolded(notes->mid(at + 1)), slot);
}

namespace {
// QMultiHash gives the newest insertion first; the run wants the order read.
std::vector<ReminderIndex::Entry*> inSlotOrder(std::deque<ReminderIndex::Entry>& entries,
                                               QList<std::size_t> slots) {
    std::sort(slots.begin(), slots.end());
    // Notes such as "[a] [a]" file the same slot twice under one key; the reminder must still come
    // back once.
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<ReminderIndex::Entry*> out;
    out.reserve(slots.size());
    for (std::size_t slot : slots)
        out.push_back(&entries[slot]);
    return out;
}
} // namespace

std::vector<ReminderIndex::Entry*> ReminderIndex::withKey(const QString& key) {
    return inSlotOrder(m_entries, m_byKey.values(asciiFolded(key)));
}

std::vector<ReminderIndex::Entry*> ReminderIndex::openWithKeyPrefix(const QString& prefix) {
    const QString folded = asciiFolded(prefix);
    QList<std::size_t> slots;
    // The map keeps the text as it was filed, and an entry may have been closed or had its notes
    // changed through a pointer since, so status and notes are checked again on the entry itself.
    const auto consider = [&](std::size_t slot) {
        const Entry& e = m_entries[slot];
        if (e.isOpen() && holdsKeyStarting(e.notes, folded))
            slots.push_back(slot);
    };
    if (folded.size() < kKeyStartLength) {
        for (std::size_t slot = 0; slot < m_entries.size(); ++slot)
            consider(slot);
        return inSlotOrder(m_entries, std::move(slots));
    }
    if (!m_byKeyStart) {
        m_byKeyStart.emplace();
        for (std::size_t slot = 0; slot < m_entries.size(); ++slot)
            if (m_entries[slot].isOpen())
                indexKeyStarts(slot);
    }
    // Texts sharing a prefix lie next to each other in sorted order, starting at the lower bound,
    // so the walk stops at the first one without it.
    for (auto it = m_byKeyStart->lower_bound(folded);
         it != m_byKeyStart->end() && it->first.startsWith(folded); ++it)
        consider(it->second);
    return inSlotOrder(m_entries, std::move(slots));
}

std::vector<ReminderIndex::Entry*> ReminderIndex::withTemplate(const QString& ruleTemplateId) {
    return inSlotOrder(m_entries, m_byTemplate.values(ruleTemplateId));
}

std::vector<ReminderIndex::Entry*> ReminderIndex::withTemplateAndTarget(const QString& ruleTemplateId,
                                                                        const QString& targetId) {
    QList<std::size_t> slots;
    if (const auto it = m_byTemplateAndTarget.constFind({ruleTemplateId, targetId});
        it != m_byTemplateAndTarget.constEnd())
        // One aimed elsewhere since without retarget is not taken for one still here.
        for (std::size_t slot : *it)
            if (m_entries[slot].targetId == targetId)
                slots.push_back(slot);
    return inSlotOrder(m_entries, std::move(slots));
}

// For an entry that is not the one filed under its id, such as a copy, just the field is set and
// the index stays as it is.
void ReminderIndex::retarget(Entry& entry, const std::optional<QString>& targetId) {
    const auto slot = m_byId.constFind(entry.id);
    if (slot == m_byId.constEnd() || &m_entries[*slot] != &entry) {
        entry.targetId = targetId;
        return;
    }
    // The old filing is found through the entry's current target, so it has to be removed before
    // the target is overwritten.
    if (entry.ruleTemplateId && entry.targetId)
        if (const auto it = m_byTemplateAndTarget.find({*entry.ruleTemplateId, *entry.targetId});
            it != m_byTemplateAndTarget.end())
            it->removeAll(*slot);
    entry.targetId = targetId;
    if (entry.ruleTemplateId && targetId)
        m_byTemplateAndTarget[{*entry.ruleTemplateId, *targetId}].push_back(*slot);
}

// `fn` may change entries but must not add any: growing the deque invalidates the iterators of
// this loop.
void ReminderIndex::forEach(const std::function<void(Entry&)>& fn) {
    for (Entry& e : m_entries)
        fn(e);
}

ReminderIndex::Entry* ReminderIndex::find(const QString& id) {
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_entries[*it];
}

} // namespace vd
