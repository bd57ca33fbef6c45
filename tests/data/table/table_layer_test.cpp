/*
 * Exercises the table layer end to end: the CREATE TABLE text, the check of values before a write,
 * the form in which values are stored, and the way rows are read back as objects, text and JSON.
 * Each test opens its own TempDatabase, or needs none where only declarations and plain structs
 * are compared, so no test relies on rows left by another. Values travel from a companion through
 * validateIntegrity and insert into SQLite, then back through map or all into a row struct. Some
 * tests step around the companions with raw SQL or an altered ResultRow, to reach stored values
 * that the normal write path would refuse.
 */
#include "data/db/garden_database.h"
#include "data/tables/all_tables.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/sync_peers_table.h"
#include "data/tables/sync_state_table.h"
#include "support/temp_database.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace vd;
using vd::test::TempDatabase;

// The whole statement is compared, so a change in column order, quoting or spacing fails here.
// SQLite accepts an expression as a default only inside parentheses, and strftime returns text,
// hence the CAST to INTEGER.
TEST(TableLayer, SyncPeersCreateTableTextIsExact) {
    TempDatabase t;
    EXPECT_EQ(
        t.db().syncPeers().createTableSql().toStdString(),
        "CREATE TABLE IF NOT EXISTS \"sync_peers\" (\"device_id\" TEXT NOT NULL, \"device_label\" TEXT NULL, "
        "\"last_url\" TEXT NULL, \"last_synced_at\" INTEGER NULL, \"paired_at\" INTEGER NOT NULL DEFAULT "
        "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (\"device_id\"));");
}

// The second argument of validateIntegrity tells an insert (true) from an update (false). The same
// values fail as an insert, because deviceId is absent, and pass as an update, where an absent
// column simply stays untouched.
TEST(TableLayer, MissingRequiredColumnIsRefusedWithExactText) {
    TempDatabase t;
    SyncPeersCompanion values{.deviceLabel = QString("Kitchen laptop")};
    const auto report = t.db().syncPeers().validateIntegrity(values, true);
    // This has to be an ASSERT: the next two lines index the first failure, which must not happen
    // on an empty list.
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].first, "deviceId");
    EXPECT_EQ(report.failures[0].second, "This value was required, but isn't present");
    EXPECT_TRUE(t.db().syncPeers().validateIntegrity(values, false).isValid());
    // A try block is used instead of EXPECT_THROW because the message itself is examined. If
    // insert returns normally, FAIL ends the test at once.
    try {
        t.db().syncPeers().insert(values);
        FAIL() << "insert should be refused";
    } catch (const InvalidDataException& e) {
        // The text names every column, with Value.absent() for those left out and Value(...) for
        // those given, then adds one bullet per failure. The bullet is not ASCII, so the
        // comparison relies on toStdString producing UTF-8.
        EXPECT_EQ(
            e.message().toStdString(),
            "Sorry, SyncPeersCompanion(deviceId: Value.absent(), deviceLabel: Value(Kitchen laptop), "
            "lastUrl: "
            "Value.absent(), lastSyncedAt: Value.absent(), pairedAt: Value.absent(), rowid: Value.absent()) "
            "cannot be used for that because: \n• deviceId: This value was required, but isn't present\n");
        // what() puts the exception's type name in front, while message() starts directly with
        // "Sorry, ".
        EXPECT_TRUE(std::string(e.what()).starts_with("InvalidDataException: Sorry, "));
    }
    EXPECT_EQ(t.db().syncPeers().count(), 0);
}

// ---- Integrity check ----

namespace {

using Failures = std::vector<std::pair<std::string, std::string>>;
// Kept as std::string so that the expected lists have the same element type as the result of
// failuresOf and can be compared with it directly.
const std::string kRequired = kRequiredFailure;
const std::string kNotNullable = kNotNullableFailure;

// Converts a report to standard strings and keeps the order of its failures. Comparing the result
// with an expected list therefore checks the order as well as the content.
Failures failuresOf(const IntegrityReport& report) {
    Failures out;
    for (const auto& [field, text] : report.failures)
        out.emplace_back(field.toStdString(), text.toStdString());
    return out;
}

// One row of the integrity table below. The check receives the database as an argument because
// each case picks its own table and companion type; an empty expected list means that the values
// pass.
struct IntegrityCase {
    const char* name;
    std::function<IntegrityReport(GardenDatabase&)> check;
    Failures expected;
};

} // namespace

// Expected failures are listed in the order the check reports them, and vector equality rejects
// both a missing and an extra entry. A column that has a default must therefore not turn up in the
// lists for empty companions.
TEST(TableLayer, IntegrityCheckRecordsExactlyTheFaultyFields) {
    using PairedAt = decltype(SyncPeersCompanion::pairedAt);
    using DeviceId = decltype(SyncPeersCompanion::deviceId);
    // The lambdas capture nothing, so the list can be built before the database is opened.
    const std::vector<IntegrityCase> cases = {
        {"absent required column on update passes",
         [](GardenDatabase& db) { return db.syncPeers().validateIntegrity(SyncPeersCompanion{}, false); },
         {}},
        {"present NULL in a nullable column passes",
         [](GardenDatabase& db) {
             // std::nullopt makes the column present with the value NULL, which is not the same as
             // leaving it out. Both are allowed here because device_label is nullable.
             return db.syncPeers().validateIntegrity({.deviceId = QString("a"), .deviceLabel = std::nullopt},
                                                     true);
         },
         {}},
        {"present NULL in a NOT NULL column with a default fails",
         [](GardenDatabase& db) {
             // A default fills in only for a column that is left out, so it does not rescue an
             // explicit NULL. For a column that is not nullable, such a NULL is built with
             // sqlNull().
             return db.syncPeers().validateIntegrity(
                 {.deviceId = QString("a"), .pairedAt = PairedAt::sqlNull()}, true);
         },
         {{"pairedAt", kNotNullable}}},
        {"present NULL fails on update too",
         [](GardenDatabase& db) {
             // Absence is forgiven on update, but NULL is not: writing it would break the NOT NULL
             // rule of an existing row just as it would in a new one.
             return db.syncPeers().validateIntegrity({.deviceId = DeviceId::sqlNull()}, false);
         },
         {{"deviceId", kNotNullable}}},
        {"an SQL expression passes whatever it evaluates to",
         [](GardenDatabase& db) {
             // The check does not look inside an expression, so even the text NULL passes for two
             // NOT NULL columns. Only the database can tell what an expression yields.
             return db.syncPeers().validateIntegrity(
                 {.deviceId = DeviceId::expression("NULL"), .pairedAt = PairedAt::expression("NULL")}, true);
         },
         {}},
        {"tombstone without device id",
         [](GardenDatabase& db) {
             // Three columns are supplied and deviceId is left out, so exactly one failure is
             // expected.
             return db.deletedRows().validateIntegrity(
                 {.id = QString("t"), .entityTable = QString("zones"), .rowId = QString("z")}, true);
         },
         {{"deviceId", kRequired}}},
        {"reminder without title; enum with default and time columns are not required",
         [](GardenDatabase& db) {
             return db.reminders().validateIntegrity(
                 {.id = QString("r"), .scheduledFor = QDateTime::currentDateTime()}, true);
         },
         {{"title", kRequired}}},
        {"enum columns are never examined, not even a present NULL",
         [](GardenDatabase& db) {
             // The same rule shapes the lists for empty companions below: the photo case, for
             // instance, reports targetId but says nothing about targetType, which is an enum
             // column.
             return db.reminders().validateIntegrity(
                 {.status = decltype(RemindersCompanion::status)::sqlNull()}, false);
         },
         {}},
        {"empty photo",
         [](GardenDatabase& db) { return db.photos().validateIntegrity({}, true); },
         {{"id", kRequired}, {"targetId", kRequired}, {"filePath", kRequired}, {"thumbnailPath", kRequired}}},
        {"empty rule template",
         [](GardenDatabase& db) { return db.ruleTemplates().validateIntegrity({}, true); },
         {{"id", kRequired}, {"name", kRequired}, {"triggerDefinitionJson", kRequired}}},
        {"empty finance entry",
         [](GardenDatabase& db) { return db.financeEntries().validateIntegrity({}, true); },
         {{"id", kRequired}, {"amount", kRequired}, {"currencyCode", kRequired}, {"occurredAt", kRequired}}},
        {"empty expansion scenario",
         [](GardenDatabase& db) { return db.expansionScenarios().validateIntegrity({}, true); },
         {{"id", kRequired}, {"name", kRequired}, {"oneTimeCost", kRequired}, {"currencyCode", kRequired}}},
        {"empty equipment",
         [](GardenDatabase& db) { return db.equipment().validateIntegrity({}, true); },
         {{"id", kRequired}, {"userProfileId", kRequired}, {"name", kRequired}}},
        {"empty service log",
         [](GardenDatabase& db) { return db.equipmentServiceLogs().validateIntegrity({}, true); },
         {{"id", kRequired},
          {"equipmentId", kRequired},
          {"occurredAt", kRequired},
          {"description", kRequired}}},
        {"empty journal entry",
         [](GardenDatabase& db) { return db.journalEntries().validateIntegrity({}, true); },
         {{"id", kRequired}, {"entryDate", kRequired}, {"body", kRequired}}},
        {"empty journal photo",
         [](GardenDatabase& db) { return db.journalPhotos().validateIntegrity({}, true); },
         {{"entryId", kRequired}, {"photoId", kRequired}}},
        {"empty profile",
         [](GardenDatabase& db) { return db.userProfile().validateIntegrity({}, true); },
         {{"id", kRequired}}},
        {"empty property",
         [](GardenDatabase& db) { return db.properties().validateIntegrity({}, true); },
         {{"id", kRequired}, {"userProfileId", kRequired}}},
        {"empty cache entry",
         [](GardenDatabase& db) { return db.kvCache().validateIntegrity({}, true); },
         {{"key", kRequired}, {"value", kRequired}}},
        {"empty export log",
         [](GardenDatabase& db) { return db.exportLogs().validateIntegrity({}, true); },
         {{"id", kRequired}, {"formatsJson", kRequired}, {"filePath", kRequired}}},
        {"empty suppression",
         [](GardenDatabase& db) { return db.reminderSuppressions().validateIntegrity({}, true); },
         {{"dedupeKey", kRequired}}},
        {"empty preference",
         [](GardenDatabase& db) { return db.recommendationPrefs().validateIntegrity({}, true); },
         {{"domain", kRequired}}},
    };
    // One database serves all cases, since a case only asks for a report and stores no row that
    // could influence the next.
    TempDatabase t;
    // The case name is added to the failure message, as the loop gives no other hint of which
    // entry went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(failuresOf(c.check(t.db())), c.expected) << c.name;
}

// Covers both ways of writing, insert and update, and uses a live query on the table to show that
// neither refused write is announced as a change.
TEST(TableLayer, RefusedWriteListsEveryFailureAndChangesNothing) {
    TempDatabase t;
    // The stream is tied to the table name, so a reported change to rule_templates would run the
    // count query again and raise runCount.
    auto stream = t.db().watch<std::int64_t>({QStringLiteral("rule_templates")},
                                             [&] { return t.db().ruleTemplates().count(); });
    stream->listen([](std::int64_t) {});
    // Taken after listen, so that a run caused by listening itself is part of the baseline and is
    // not mistaken for a reaction to the writes.
    const int runsBefore = stream->runCount();
    // Only the two enum columns are given. That leaves id, name and triggerDefinitionJson as the
    // required columns without a value, and the message must name all three, not just the first.
    RuleTemplatesCompanion values{.kind = RuleKind::interval, .appliesTo = RuleAppliesTo::hive};
    try {
        t.db().ruleTemplates().insert(values);
        FAIL() << "insert should be refused";
    } catch (const InvalidDataException& e) {
        const std::string text = e.message().toStdString();
        // Only the beginning and the end of the message are pinned. The columns between appliesTo
        // and rowid can change without breaking this test.
        EXPECT_TRUE(
            text.starts_with("Sorry, RuleTemplatesCompanion(id: Value.absent(), name: Value.absent(), "
                             "description: Value.absent(), kind: Value(RuleKind.interval), "
                             "appliesTo: Value(RuleAppliesTo.hive), "))
            << text;
        EXPECT_TRUE(text.ends_with(", rowid: Value.absent()) cannot be used for that because: \n"
                                   "• id: This value was required, but isn't present\n"
                                   "• name: This value was required, but isn't present\n"
                                   "• triggerDefinitionJson: This value was required, but isn't present\n"))
            << text;
    }
    // The table is still empty here, so the UPDATE would match no row and SQLite would have no NOT
    // NULL violation to report. The exception therefore has to come from the check made before the
    // statement runs.
    EXPECT_THROW(
        t.db().ruleTemplates().update(RuleTemplatesCompanion{.name = decltype(values.name)::sqlNull()},
                                      QStringLiteral("1 = 1")),
        InvalidDataException);
    // Gives queued notifications a chance to be delivered. Without this step a late rerun of the
    // query would go unnoticed by the comparison below.
    vd::test::processEvents();
    EXPECT_EQ(t.db().ruleTemplates().count(), 0);
    EXPECT_EQ(stream->runCount(), runsBefore) << "a refused write reports no change";
}

// ---- Stored forms ----

TEST(TableLayer, DefaultsNullsAndExpressionsAreStoredAsGiven) {
    using Bytes = decltype(ExportLogsCompanion::bytes);
    // Pairs the values to insert with the raw SqlValue expected in two columns: bytes, which has a
    // default of 0, and notes, which is nullable. An empty SqlValue stands for NULL.
    struct Case {
        const char* name;
        ExportLogsCompanion values;
        SqlValue bytes;
        SqlValue notes;
    };
    // Fills in the columns an insert needs and leaves bytes, notes and the included entities
    // absent, so a case shows the defaults unless it sets something itself.
    const auto base = [](const char* id) {
        return ExportLogsCompanion{.id = QString(id),
                                   .kind = ExportKind::manual,
                                   .formatsJson = QString("[\"json\",\"csv\"]"),
                                   .filePath = QString("/tmp/x.zip")};
    };
    // The last two fields of each entry are expectations. The matching inputs are set by index
    // just below, so inserting or reordering entries means adjusting those indexes too.
    std::vector<Case> cases = {
        {"absent columns take their defaults", base("a"), std::int64_t{0}, SqlValue{}},
        {"a present value replaces the default", base("b"), std::int64_t{42}, QString("n")},
        {"a present NULL in a nullable column stores NULL", base("c"), std::int64_t{0}, SqlValue{}},
        {"an SQL expression is evaluated by the database", base("d"), std::int64_t{6}, QString("x")},
    };
    cases[1].values.bytes = std::int64_t{42};
    cases[1].values.notes = QString("n");
    cases[2].values.notes = std::nullopt;
    // The expression must reach SQLite as SQL and not as bound text: the column then holds the
    // integer 6, where a bound value would have stored the characters "(2 * 3)".
    cases[3].values.bytes = Bytes::expression("(2 * 3)");
    cases[3].values.notes = decltype(ExportLogsCompanion::notes)::expression("'x'");

    TempDatabase t;
    for (const auto& c : cases) {
        t.db().exportLogs().insert(c.values);
        // Reads the raw row instead of going through map, so the comparison is with what is stored
        // and not with what a converter makes of it.
        const auto row = t.db().selectFirst(QStringLiteral("SELECT * FROM export_logs WHERE id = ?"),
                                            {c.values.id.value()});
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->value("bytes"), c.bytes) << c.name;
        EXPECT_EQ(row->value("notes"), c.notes) << c.name;
        // None of the cases sets this column, so each row must show its default, the text of an
        // empty JSON array.
        EXPECT_EQ(row->value("included_entities_json"), SqlValue(QString("[]"))) << c.name;
    }
}

TEST(TableLayer, DateTimesKeepWholeSecondsAndReadBackLocal) {
    TempDatabase t;
    // 999 milliseconds separate cutting off from rounding: cutting gives 12:00:00, while rounding
    // to the nearest second would give 12:00:01.
    const QDateTime noonPlus999(QDate(2024, 5, 1), QTime(12, 0, 0, 999));
    t.db().syncPeers().insert({.deviceId = QString("p"), .lastSyncedAt = noonPlus999});
    const auto stored =
        t.db().selectFirst(QStringLiteral("SELECT last_synced_at, paired_at FROM sync_peers"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integer("last_synced_at"), noonPlus999.toSecsSinceEpoch());

    const auto peer = t.db().syncPeers().all().at(0);
    ASSERT_TRUE(peer.lastSyncedAt);
    // The expected value is built in local time like the input, so the test holds in whatever time
    // zone it runs.
    EXPECT_EQ(*peer.lastSyncedAt, QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0, 0)));
    EXPECT_EQ(peer.lastSyncedAt->timeSpec(), Qt::LocalTime);
    // The database stores seconds but JSON carries milliseconds. The factor of 1000 is applied to
    // whole seconds, so the 999 milliseconds do not reappear.
    EXPECT_EQ(peer.toJson()["lastSyncedAt"].get<std::int64_t>(), noonPlus999.toSecsSinceEpoch() * 1000);
    // The "now" default: the insert's unix second, no sub-second part.
    EXPECT_EQ(peer.pairedAt.time().msec(), 0);
    EXPECT_EQ(peer.toJson()["pairedAt"].get<std::int64_t>() % 1000, 0);
    // The time comes from the moment of the insert, so a few seconds of slack are allowed, in
    // either direction because of the absolute value.
    EXPECT_LE(std::llabs(peer.pairedAt.secsTo(QDateTime::currentDateTime())), 5);
}

namespace {
// The same result row with one value replaced: a stored value the schema would refuse to write.
ResultRow withValue(const ResultRow& row, const QString& column, const SqlValue& value) {
    // Names and values are filled side by side so that equal positions belong together. A column
    // name that the row does not contain replaces nothing, and the copy then equals the original.
    std::vector<QString> names;
    SqlValues values;
    for (int i = 0; i < row.size(); ++i) {
        names.push_back(row.name(i));
        values.push_back(row.name(i) == column ? value : row.at(i));
    }
    return ResultRow(std::make_shared<const ResultColumns>(names), values);
}
} // namespace

// Reading is more tolerant than writing: map accepts any integer as a boolean, while the schema
// lets only 0 and 1 in. That is why the odd values are put into a copied row and not into the
// table.
TEST(TableLayer, BooleansReadZeroAsFalseAnyOtherValueAsTrue) {
    TempDatabase t;
    // The profile has to exist first, because properties.user_profile_id references it.
    t.db().userProfile().insert({.id = QString("u")});
    t.db().properties().insert({.id = QString("p"), .userProfileId = QString("u")});
    const auto row = t.db().properties().selectRows().at(0);

    struct Case {
        SqlValue stored;
        std::optional<bool> expected;
    };
    // NULL in a nullable boolean must stay distinct from false, so the last entry expects an empty
    // optional.
    const Case cases[] = {{std::int64_t{0}, false},
                          {std::int64_t{1}, true},
                          {std::int64_t{2}, true},
                          {std::int64_t{-1}, true},
                          {SqlValue{}, std::nullopt}};
    for (const auto& c : cases) {
        const auto place = t.db().properties().map(withValue(row, "soil_calcareous", c.stored));
        EXPECT_EQ(place.soilCalcareous, c.expected) << sqlValueText(c.stored).toStdString();
    }
    // This column is NOT NULL and its field has no empty state, so a NULL must fail the read and
    // not quietly turn into false.
    EXPECT_THROW(t.db().properties().map(withValue(row, "soil_defaults_seeded", SqlValue{})),
                 InvalidDataException);
    // The CHECK constraint refuses anything but 0 and 1 (NULL passes in a nullable column).
    EXPECT_THROW(t.db().execute("UPDATE properties SET soil_calcareous = 2"), SqliteError);
    // A CHECK rejects a row only when its result is false. NULL IN (0, 1) yields NULL, so the
    // constraint lets it through.
    EXPECT_NO_THROW(t.db().execute("UPDATE properties SET soil_calcareous = NULL"));
    // Here it is the NOT NULL constraint that refuses; the CHECK alone would accept NULL for the
    // reason above.
    EXPECT_THROW(t.db().execute("UPDATE properties SET soil_defaults_seeded = NULL"), SqliteError);
}

// Two ways of handling an unknown stored name are held apart: status, target_type and category
// make the read throw, whereas domain_tag and domain_hint read as empty.
TEST(TableLayer, UnknownEnumNameFailsTheReadButConvertersAreLenient) {
    TempDatabase t;
    auto& db = t.db();
    const QDateTime when(QDate(2025, 3, 1), QTime(9, 0));
    db.reminders().insert({.id = QString("r"), .title = QString("Water"), .scheduledFor = when});
    db.financeEntries().insert({.id = QString("f"),
                                .entryType = FinanceEntryType::sale,
                                .amount = 3.5,
                                .currencyCode = QString("USD"),
                                .occurredAt = when,
                                .category = FinanceCategory::eggSale,
                                .domainTag = FinanceDomain::poultry});
    db.expansionScenarios().insert({.id = QString("s"),
                                    .name = QString("Greenhouse"),
                                    .oneTimeCost = 900.0,
                                    .currencyCode = QString("EUR")});

    // Shows that a known name does come through, so the empty result further down is caused by the
    // unknown name and not by a column that is never read.
    EXPECT_EQ(db.financeEntries().all().at(0).domainTag, FinanceDomain::poultry);
    struct Case {
        const char* sql;
        bool readable;
    };
    // The statements build on one another in a single row. The fourth sets status back to pending
    // so that only 'garage' can cause its failure, and the fifth clears target_type while status
    // is still pending, which makes the row readable again.
    const Case cases[] = {
        {"UPDATE reminders SET status = 'fired'", true},
        {"UPDATE reminders SET status = 'Pending'", false}, // names match case-sensitively
        {"UPDATE reminders SET status = 'done'", false},
        {"UPDATE reminders SET status = 'pending', target_type = 'garage'", false},
        {"UPDATE reminders SET target_type = NULL", true},
    };
    for (const auto& c : cases) {
        // Raw SQL is needed to plant these names, since a companion takes enum values and cannot
        // express an unknown one.
        db.execute(c.sql);
        if (c.readable)
            EXPECT_NO_THROW(db.reminders().all()) << c.sql;
        else
            EXPECT_THROW(db.reminders().all(), InvalidDataException) << c.sql;
    }

    db.execute("UPDATE finance_entries SET domain_tag = 'dragons'");
    db.execute("UPDATE expansion_scenarios SET domain_hint = 'Bees'");
    EXPECT_EQ(db.financeEntries().all().at(0).domainTag, std::nullopt);
    EXPECT_EQ(db.expansionScenarios().all().at(0).domainHint, std::nullopt);
    // domain_tag still holds 'dragons', which was just shown to be readable, so the exception can
    // only stem from category.
    db.execute("UPDATE finance_entries SET category = 'gold'");
    EXPECT_THROW(db.financeEntries().all(), InvalidDataException);
}

// ---- Text forms, JSON, map ----

TEST(TableLayer, RowAndValueSetTextForms) {
    const QDateTime paired(QDate(2024, 1, 2), QTime(3, 4, 5));
    const SyncPeer peer{.deviceId = "d1",
                        .deviceLabel = std::nullopt,
                        .lastUrl = QString("10.0.0.2:4040"),
                        .lastSyncedAt = std::nullopt,
                        .pairedAt = paired};
    // The date part is produced with fieldText instead of being spelled out, so this test pins the
    // frame around it and not the date format. Strings appear without quotes and empty optionals
    // as null.
    EXPECT_EQ(
        peer.toString().toStdString(),
        "SyncPeer(deviceId: d1, deviceLabel: null, lastUrl: 10.0.0.2:4040, lastSyncedAt: null, pairedAt: " +
            vd::fieldText(paired).toStdString() + ")");

    const Reminder reminder{.id = "r",
                            .title = "Feed",
                            .scheduledFor = paired,
                            .status = ReminderStatus::snoozed,
                            .createdAt = paired,
                            .updatedAt = paired};
    // An enum is printed with its type name in front, unlike in JSON, where the bare name is used.
    EXPECT_TRUE(reminder.toString().contains(", status: ReminderStatus.snoozed, "))
        << reminder.toString().toStdString();
    EXPECT_TRUE(reminder.toString().startsWith("Reminder(id: r, ruleTemplateId: null, targetType: null, "));

    EXPECT_EQ(ReminderSuppressionsCompanion{}.toString().toStdString(),
              "ReminderSuppressionsCompanion(dedupeKey: Value.absent(), suppressedAt: Value.absent(), "
              "reason: Value.absent(), rowid: Value.absent())");
    // Absent and NULL must remain distinguishable in the text: reason, given as std::nullopt,
    // prints Value(null), while the untouched suppressedAt prints Value.absent(). The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((ReminderSuppressionsCompanion{.dedupeKey = QString("k"), .reason = std::nullopt})
                  .toString()
                  .toStdString(),
              "ReminderSuppressionsCompanion(dedupeKey: Value(k), suppressedAt: Value.absent(), "
              "reason: Value(null), rowid: Value.absent())");
}

TEST(TableLayer, RowJsonHasEveryFieldInDeclarationOrder) {
    TempDatabase t;
    auto& db = t.db();
    // The photo and the journal entry come before the journal photo, because the latter references
    // both through foreign keys.
    db.photos().insert({.id = QString("ph"),
                        .targetType = EntityType::planting,
                        .targetId = QString("pl"),
                        .filePath = QString("photos/ph.jpg"),
                        .thumbnailPath = QString("photos/ph_thumb.jpg")});
    db.journalEntries().insert({.id = QString("j"),
                                .entryDate = QDateTime(QDate(2025, 6, 1), QTime(0, 0)),
                                .body = QString("First peas")});
    db.journalPhotos().insert({.entryId = QString("j"), .photoId = QString("ph")});
    db.reminderSuppressions().insert({.dedupeKey = QString("k")});

    // Works only because ordered_json keeps keys in the order they were added. The default json
    // type sorts them by name, which would hide the declaration order.
    const auto keysOf = [](const nlohmann::ordered_json& j) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items())
            keys.push_back(k);
        return keys;
    };
    const auto photo = db.photos().all().at(0).toJson();
    EXPECT_EQ(keysOf(photo), (std::vector<std::string>{"id", "targetType", "targetId", "filePath",
                                                       "thumbnailPath", "capturedAt", "latitude", "longitude",
                                                       "width", "height", "bytes", "notes", "createdAt"}));
    EXPECT_EQ(photo["targetType"], "planting");
    // An empty column appears as an explicit null and is not dropped, so the set of keys is the
    // same for each photo.
    EXPECT_TRUE(photo["capturedAt"].is_null());
    EXPECT_TRUE(photo["createdAt"].is_number_integer());
    EXPECT_EQ(photo["createdAt"].get<std::int64_t>() % 1000, 0);

    EXPECT_EQ(keysOf(db.journalPhotos().all().at(0).toJson()),
              (std::vector<std::string>{"entryId", "photoId", "createdAt"}));
    EXPECT_EQ(keysOf(db.reminderSuppressions().all().at(0).toJson()),
              (std::vector<std::string>{"dedupeKey", "suppressedAt", "reason"}));

    db.userProfile().insert({.id = QString("u")});
    const auto profile = db.userProfile().all().at(0).toJson();
    // Adding a column to the profile or removing one changes this number, which has to be updated
    // along with it.
    EXPECT_EQ(profile.size(), 37u);
    // The column is exported as the string it stores, not as a nested JSON object, hence the
    // comparison with the text "{}".
    EXPECT_EQ(profile["apiKeysJson"], "{}");
    EXPECT_EQ(profile["kind"], "garden");
    EXPECT_EQ(profile["hasBees"], false);
    // The key is checked before it is read, because indexing a const JSON object with a key it
    // does not have is undefined behaviour.
    EXPECT_TRUE(profile.contains("displayName") && profile["displayName"].is_null());
}

TEST(TableLayer, MapReadsUnderATablePrefix) {
    TempDatabase t;
    auto& db = t.db();
    db.syncPeers().insert({.deviceId = QString("d"), .deviceLabel = QString("Shed tablet")});
    // Each result column gets a name that includes the dot, such as "p.device_id". Called with the
    // prefix "p", map looks for exactly these names, which allows several tables to share one
    // joined row.
    const auto joined = db.select(QStringLiteral(
        "SELECT p.device_id AS \"p.device_id\", p.device_label AS \"p.device_label\", p.last_url AS "
        "\"p.last_url\", "
        "p.last_synced_at AS \"p.last_synced_at\", p.paired_at AS \"p.paired_at\" FROM sync_peers p"));
    ASSERT_EQ(joined.size(), 1u);
    const auto peer = db.syncPeers().map(joined[0], QStringLiteral("p"));
    EXPECT_EQ(peer.deviceId, "d");
    EXPECT_EQ(peer.deviceLabel, QString("Shed tablet"));
    EXPECT_EQ(peer, db.syncPeers().all().at(0));
    // Without the prefix none of the keys is there: every column reads NULL, the first NOT NULL one fails.
    try {
        db.syncPeers().map(joined[0]);
        FAIL() << "map should fail";
    } catch (const InvalidDataException& e) {
        EXPECT_TRUE(e.message().contains("device_id")) << e.message().toStdString();
    }
}

// A row is read by its column names whatever their order (an upgraded file has its newer columns
// last) and, where a name comes twice, from the first column of that name.
TEST(TableLayer, ColumnsAreReadByNameInAnyOrder) {
    TempDatabase t;
    auto& db = t.db();
    db.syncPeers().insert({.deviceId = QString("d"),
                           .deviceLabel = QString("Shed tablet"),
                           .lastUrl = QString("http://10.0.0.2:8080"),
                           .lastSyncedAt = QDateTime::fromSecsSinceEpoch(1700000000)});
    const SyncPeer stored = db.syncPeers().all().at(0);
    // Only last_url varies between the cases, because it is the column that one of them selects
    // twice.
    struct Case {
        const char* columns;
        std::optional<QString> lastUrl;
    };
    const Case cases[] = {
        {"*", stored.lastUrl},
        {"paired_at, last_synced_at, last_url, device_label, device_id", stored.lastUrl},
        {"device_id, paired_at, last_url, device_label, last_synced_at", stored.lastUrl},
        {"device_id, 'first' AS last_url, last_url, last_synced_at, paired_at, device_label",
         QString("first")},
    };
    for (const auto& c : cases) {
        // Adds the column list to failures inside the loop, which would otherwise look alike for
        // all cases.
        SCOPED_TRACE(c.columns);
        const auto rows =
            db.select(QStringLiteral("SELECT %1 FROM sync_peers").arg(QLatin1String(c.columns)));
        ASSERT_EQ(rows.size(), 1u);
        const auto peer = db.syncPeers().map(rows[0]);
        EXPECT_EQ(peer.lastUrl, c.lastUrl);
        // Starts from the normally read row and replaces just the URL, so the final comparison
        // also proves that the reordered columns did not swap their values.
        SyncPeer expected = stored;
        expected.lastUrl = c.lastUrl;
        EXPECT_EQ(peer, expected);
    }
}

// toStoredMap differs from toJson in two ways: keys are the SQL names in column order, and values
// stay as stored. The time is therefore 1700000000 seconds here, where toJson would give
// 1700000000000 milliseconds.
TEST(TableLayer, StoredRowMapUsesSqlNamesAndStoredValues) {
    TempDatabase t;
    t.db().syncPeers().insert(
        {.deviceId = QString("d"), .lastSyncedAt = QDateTime::fromSecsSinceEpoch(1700000000)});
    const auto map = t.db().syncPeers().selectRows().at(0).toStoredMap();
    std::vector<std::string> keys;
    for (const auto& [k, v] : map.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"device_id", "device_label", "last_url", "last_synced_at",
                                              "paired_at"}));
    EXPECT_EQ(map["last_synced_at"], 1700000000);
    EXPECT_TRUE(map["device_label"].is_null());
}

TEST(TableLayer, AliasesAndTableObjectEquality) {
    TempDatabase t;
    auto other = t.another();
    // In an SQLite upsert, "excluded" is the name of the row that could not be inserted. An alias
    // must use that name when it qualifies columns, yet still know the real table behind it.
    const auto excluded = t.db().syncPeers().createAlias(QStringLiteral("excluded"));
    EXPECT_EQ(excluded.aliasedName(), "excluded");
    EXPECT_EQ(excluded.actualTableName(), "sync_peers");
    EXPECT_EQ(excluded.deviceId().sql(), "\"excluded\".\"device_id\"");
    EXPECT_EQ(t.db().syncPeers().pairedAt().sql(), "\"sync_peers\".\"paired_at\"");
    EXPECT_FALSE(excluded == t.db().syncPeers());
    // Equality goes by what the object refers to and not by identity: two separately created
    // aliases with the same name are equal, while the alias and the plain table are not.
    EXPECT_TRUE(t.db().syncPeers().createAlias("excluded") == excluded);
    EXPECT_FALSE(other->syncPeers() == t.db().syncPeers()) << "table objects of two database objects differ";
}

TEST(TableLayer, CreateTableTextOfReferencesBooleansAndCompositeKeys) {
    // The text comes from the declaration alone, so no database is opened in this test.
    const QString places = PropertiesCompanion::declaration().createTableSql();
    // Checks fragments so that unrelated columns may change freely. The trailing comma in most of
    // them matters: it proves that nothing follows the part shown, for example no CHECK after a
    // plain default.
    for (const char* part :
         {"\"user_profile_id\" TEXT NOT NULL REFERENCES user_profile (id) ON DELETE CASCADE, ",
          "\"name\" TEXT NOT NULL DEFAULT 'My Garden', ",
          "\"irrigation_runs_per_day\" INTEGER NULL DEFAULT 1, ",
          "\"soil_calcareous\" INTEGER NULL CHECK (\"soil_calcareous\" IN (0, 1)), ",
          "\"soil_defaults_seeded\" INTEGER NOT NULL DEFAULT 0 CHECK (\"soil_defaults_seeded\" IN (0, 1)), ",
          ", PRIMARY KEY (\"id\"));"})
        EXPECT_TRUE(places.contains(QLatin1String(part))) << part;
    // With two key columns the key has to be a clause of the table, and it comes after created_at
    // even though that column is not part of it.
    EXPECT_EQ(JournalPhotosCompanion::declaration().createTableSql().toStdString(),
              "CREATE TABLE IF NOT EXISTS \"journal_photos\" (\"entry_id\" TEXT NOT NULL REFERENCES "
              "journal_entries (id) "
              "ON DELETE CASCADE, \"photo_id\" TEXT NOT NULL REFERENCES photos (id) ON DELETE CASCADE, "
              "\"created_at\" "
              "INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY "
              "(\"entry_id\", "
              "\"photo_id\"));");
}

// ---- Insert time stamps ----

// Files upgraded from old versions declare the time columns with DEFAULT 0; inserts that leave
// them out must still store the real time, and an upsert of an existing row keeps its times.
TEST(TableLayer, InsertsStampTimesEvenWhereTheFileDefaultIsZero) {
    TempDatabase t;
    auto& db = t.db();
    // Dropping a table while foreign keys are enforced first deletes its rows, which would act on
    // the tables that reference it. Enforcement is switched off for the exchange and back on
    // afterwards.
    db.customStatement(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.customStatement(QStringLiteral("DROP TABLE journal_entries"));
    // id remains the primary key: journal_photos needs a unique column to reference, and the
    // upsert at the end needs a key on which to conflict.
    db.customStatement(
        QStringLiteral("CREATE TABLE journal_entries (id TEXT NOT NULL PRIMARY KEY, entry_date INTEGER NOT "
                       "NULL, title TEXT, "
                       "body TEXT NOT NULL, linked_entity_type TEXT, linked_entity_id TEXT, "
                       "created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0)"));
    db.customStatement(QStringLiteral("PRAGMA foreign_keys = ON"));

    const auto entryDate = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    // Both times are left out. If the table's default applied they would be 0, that is 1970, so a
    // value close to now proves that the insert supplied them.
    db.journalEntries().insert({.id = QString("j1"), .entryDate = entryDate, .body = QString("first")});
    // A fixed time well in the past makes it obvious if a given value is overwritten with the
    // current time.
    const auto given = QDateTime::fromSecsSinceEpoch(1'600'000'000);
    db.journalEntries().insert({.id = QString("j2"),
                                .entryDate = entryDate,
                                .body = QString("second"),
                                .createdAt = given,
                                .updatedAt = given});
    // Returns created_at first and updated_at second. The row is dereferenced without a check, so
    // the id must already have been inserted.
    const auto stamps = [&](const char* id) {
        const auto row =
            db.selectFirst(QStringLiteral("SELECT created_at, updated_at FROM journal_entries WHERE id = ?"),
                           {QString::fromLatin1(id)});
        return std::pair{row->integer(QStringLiteral("created_at")),
                         row->integer(QStringLiteral("updated_at"))};
    };
    const auto now = QDateTime::currentSecsSinceEpoch();
    EXPECT_NEAR(stamps("j1").first, now, 5);
    EXPECT_NEAR(stamps("j1").second, now, 5);
    EXPECT_EQ(stamps("j2"), std::pair(std::int64_t{1'600'000'000}, std::int64_t{1'600'000'000}));

    // The times are absent again, but j2 already exists. Times filled in for a new row must not
    // leak into the update part, otherwise both columns would jump from 1600000000 to about now;
    // updated_at also stays as it was unless the caller sets it.
    db.journalEntries().insertOnConflictUpdate(
        {.id = QString("j2"), .entryDate = entryDate, .body = QString("edited")});
    EXPECT_EQ(stamps("j2"), std::pair(std::int64_t{1'600'000'000}, std::int64_t{1'600'000'000}));
}
