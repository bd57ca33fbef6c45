/*
 * Checks the in-memory index of reminders that rule code searches instead of the database. A test
 * writes rows, loads them once, and then compares look-ups by key prefix or by template and target
 * with lists of ids. Entries are also added or aimed elsewhere after the load, and later look-ups
 * must reflect that. The lists are compared in order: entries come as they were read, followed by
 * those added.
 */
#include "data/services/reminders/reminder_index.h"

#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Keeps the order of the entries, so comparing the result checks the sequence as well as the
// members.
QStringList idsOf(const std::vector<ReminderIndex::Entry*>& entries) {
    QStringList ids;
    for (const ReminderIndex::Entry* e : entries)
        ids << e->id;
    return ids;
}

// The prefix look-up finds the same open reminders as a walk over every note would: a key anywhere
// in the notes, letters regardless of case, no wildcards, prefixes shorter than the filed start,
// finished reminders left out, and reminders added after the first look-up.
TEST(ReminderIndexPrefix, FindsEveryNoteHoldingAKeyThatStartsSo) {
    test::TempDatabase temp;
    // Long enough that two keys can agree for many characters and differ late: this one and the
    // "duck" row share everything up to the last part of the flock's name.
    const QString longKey = QStringLiteral("animal-feed-a-very-long-flock-identifier-chicken-grower-A-w330");
    // Each row stands for one way a note can hold a key or fail to. A key begins right after a [,
    // wherever that is in the note, and need not be closed; "no bracket" has the same text without
    // the [ and is never found.
    const struct {
        const char* id;
        std::optional<QString> notes;
        ReminderStatus status = ReminderStatus::pending;
    } rows[] = {
        {"plain", QStringLiteral("[adaptive-fed-f1-2026-06-15]")},
        {"upper", QStringLiteral("[Adaptive-FED-f1-2026-06-14]")},
        {"inside", QStringLiteral("Moved here [adaptive-fed-f1-2026-06-13] by hand")},
        {"second", QStringLiteral("[user] [adaptive-fed-f1-2026-06-12]")},
        {"unclosed", QStringLiteral("[adaptive-fed-f1")},
        {"other flock", QStringLiteral("[adaptive-fed-f2-2026-06-15]")},
        {"wildcard", QStringLiteral("[adaptive_fed-f1-2026-06-15]")},
        {"no bracket", QStringLiteral("adaptive-fed-f1-2026-06-15")},
        {"none", std::nullopt},
        {"long", u'[' + longKey + u']'},
        {"long other", QStringLiteral("[animal-feed-a-very-long-flock-identifier-duck-grower-A-w330]")},
        {"done", QStringLiteral("[adaptive-fed-f1-2026-06-11]"), ReminderStatus::completed},
        {"snoozed", QStringLiteral("[adaptive-fed-f1-2026-06-10]"), ReminderStatus::snoozed},
        {"short", QStringLiteral("[ad]")},
    };
    // All rows have to be in the database before the load, as the index does not see rows written
    // later.
    for (const auto& r : rows)
        test::addReminder(temp.db(), {.id = QString::fromLatin1(r.id), .notes = r.notes, .status = r.status});
    ReminderIndex index;
    index.load(temp.db());

    // The trailing dash matters: "adaptive-fed-f1-" passes over the unclosed note, which ends at
    // "f1", while the same prefix without the dash finds it. The underscore must match itself
    // alone, so "adaptive_" finds one row and not the dashed ones. With the closing ] in the
    // prefix, the whole key has to match.
    const struct {
        QString prefix;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("adaptive-fed-f1-"), {"plain", "upper", "inside", "second", "snoozed"}},
        {QStringLiteral("ADAPTIVE-fed-f1"), {"plain", "upper", "inside", "second", "unclosed", "snoozed"}},
        {QStringLiteral("adaptive-fed-"),
         {"plain", "upper", "inside", "second", "unclosed", "other flock", "snoozed"}},
        {QStringLiteral("Ad"),
         {"plain", "upper", "inside", "second", "unclosed", "other flock", "wildcard", "snoozed", "short"}},
        {QStringLiteral("adaptive_"), {"wildcard"}},
        {QStringLiteral("animal-feed-a-very-long-flock-identifier-chicken-"), {"long"}},
        {longKey + u']', {"long"}},
        {QStringLiteral("animal-feed-a-very-long-flock-identifier-"), {"long", "long other"}},
        {QStringLiteral("missing-"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(index.openWithKeyPrefix(c.prefix)), c.ids) << c.prefix.toStdString();

    // Added after look-ups have been made, so whatever the index built for them must take in the
    // new entry too.
    index.add({.id = QStringLiteral("added"), .notes = QStringLiteral("[adaptive-fed-f1-2026-06-16]")});
    EXPECT_EQ(idsOf(index.openWithKeyPrefix(QStringLiteral("adaptive-fed-f1-"))),
              QStringList({"plain", "upper", "inside", "second", "snoozed", "added"}));
    // The table has 14 rows. Without the completed one, the one without notes and the one without
    // a bracket 11 remain, and the added one makes 12.
    EXPECT_EQ(index.openWithKeyPrefix(QString()).size(), 12u) << "every open reminder whose notes hold a [";
}

// Template and target: every reminder of the template aimed at the target, in the order read and
// then added, whatever its status; one re-aimed in the run is found under its new target.
TEST(ReminderIndexTemplate, FindsTheTemplatesRemindersAtATarget) {
    test::TempDatabase temp;
    const QString rule = QStringLiteral("00000000-0000-4000-8000-000000000001");
    const QString other = QStringLiteral("00000000-0000-4000-8000-000000000002");
    // Reminders name their rule template by id, so both templates are stored before the reminders.
    for (const QString& id : {rule, other})
        temp.db().execute(
            QStringLiteral("INSERT INTO rule_templates (id, name, kind, applies_to, "
                           "trigger_definition_json) VALUES (?, ?, 'interval', 'property', '{}')"),
            {id, id});
    // Rows for the two targets are mixed on purpose, so the order of reading can be told from the
    // order within one target. "a-none" and "no-target" lack one half of the pair and must not
    // turn up under the other half alone.
    const struct {
        const char* id;
        std::optional<QString> ruleTemplateId;
        std::optional<QString> targetId;
        ReminderStatus status = ReminderStatus::pending;
    } rows[] = {
        {"a1", rule, QStringLiteral("a")},       {"b1", rule, QStringLiteral("b")},
        {"a-other", other, QStringLiteral("a")}, {"a-none", std::nullopt, QStringLiteral("a")},
        {"no-target", rule, std::nullopt},       {"a2", rule, QStringLiteral("a"), ReminderStatus::completed},
    };
    for (const auto& r : rows)
        test::addReminder(temp.db(),
                          {.id = QString::fromLatin1(r.id),
                           .status = r.status,
                           .ruleTemplateId = r.ruleTemplateId,
                           .targetType = r.targetId ? std::optional(EntityType::planting) : std::nullopt,
                           .targetId = r.targetId});
    ReminderIndex index;
    index.load(temp.db());
    index.add({.id = QStringLiteral("a3"), .ruleTemplateId = rule, .targetId = QStringLiteral("a")});

    // The completed a2 is included, unlike in the prefix look-up, which leaves finished reminders
    // out. The added a3 comes last.
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("a"))), QStringList({"a1", "a2", "a3"}));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("b"))), QStringList({"b1"}));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(other, QStringLiteral("a"))), QStringList({"a-other"}));
    EXPECT_TRUE(index.withTemplateAndTarget(rule, QStringLiteral("c")).empty());

    // The entry must move between the two lists: it has to leave b as well as appear under a. It
    // lands between a1 and a2, where it was read, and not at the end.
    index.retarget(*index.find(QStringLiteral("b1")), QStringLiteral("a"));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("a"))),
              QStringList({"a1", "b1", "a2", "a3"}));
    EXPECT_TRUE(index.withTemplateAndTarget(rule, QStringLiteral("b")).empty());

    // Aimed at none and back, and one of no target aimed at one: each found where it is now.
    index.retarget(*index.find(QStringLiteral("a1")), std::nullopt);
    // This reminder was loaded without a target, so there is no old place to take it from; it must
    // still become findable under b.
    index.retarget(*index.find(QStringLiteral("no-target")), QStringLiteral("b"));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("a"))), QStringList({"b1", "a2", "a3"}));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("b"))), QStringList({"no-target"}));
    // Having had no target in between, a1 returns to its first place, so its position in the order
    // is kept while it is aimed at nothing.
    index.retarget(*index.find(QStringLiteral("a1")), QStringLiteral("a"));
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(rule, QStringLiteral("a"))),
              QStringList({"a1", "b1", "a2", "a3"}));
    // The other template's reminder at the same target is untouched by all the moves above.
    EXPECT_EQ(idsOf(index.withTemplateAndTarget(other, QStringLiteral("a"))), QStringList({"a-other"}));
}

} // namespace
} // namespace vd
