/*
 * Follows a honey harvest from form text to stored rows: percentages become fractions, floral
 * fields become stored values, and a draft is saved, corrected and loaded again. The first three
 * tests call static functions and need no database. The others share a fixture with a temporary
 * database of three hives on two properties and three reminders. Most of them save a draft under
 * the id hv1, save again over that id marked as an edit, and compare the rows, share ids and
 * deletion records that are left.
 */
#include "data/services/apiary/honey_harvest_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/apiary/public/nectar_sources.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/honey_harvest_allocations_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Three hours after the noon at which the drafts below are harvested, so none of them lies in the
// future.
const QDateTime kHoneyNow(QDate(2026, 8, 14), QTime(15, 0));

// GoogleTest builds a new fixture for each test, so the database starts with only the rows of
// SetUp and the share ids start again at share-1.
class HoneyHarvestServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("away"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h2"), QStringLiteral("Amber"), QStringLiteral("away"));
        // The archived hive stands for one that a form no longer offers but that may still hold a
        // share or be the source of a harvest.
        addHive(db(), QStringLiteral("h3"), QStringLiteral("Old"), QStringLiteral("home"),
                HiveStatus::archived);
        addTemplate(db(), {QStringLiteral("prod"), QStringLiteral("Harvest"), RuleKind::productionDue,
                           QStringLiteral("{}")});
        addTemplate(db(), {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                           QStringLiteral("{\"days\": 10}")});
        // Between them the three reminders separate the two conditions for completion: harvest-h2
        // has the right rule but another hive, and inspect-h1 has the right hive but another rule.
        addDue(QStringLiteral("harvest-h1"), QStringLiteral("prod"), QStringLiteral("h1"));
        addDue(QStringLiteral("harvest-h2"), QStringLiteral("prod"), QStringLiteral("h2"));
        addDue(QStringLiteral("inspect-h1"), QStringLiteral("insp"), QStringLiteral("h1"));
    }
    GardenDatabase& db() { return temp.db(); }
    void addDue(const QString& id, const QString& templateId, const QString& hiveId) {
        addReminder(db(), {.id = id,
                           .notes = u'[' + id + u']',
                           .ruleTemplateId = templateId,
                           .targetType = EntityType::hive,
                           .targetId = hiveId});
    }
    // For ids that SetUp has added: the row found is dereferenced without a check.
    ReminderStatus statusOf(const char* id) { return reminder(db(), QString::fromLatin1(id))->status; }
    // Each call makes a new service, but the counter behind the share ids belongs to the fixture.
    // Ids therefore go on from one save to the next, and a share that was written anew can be told
    // from one that was kept.
    HoneyHarvestService service() {
        return HoneyHarvestService(db(), [this] { return QStringLiteral("share-%1").arg(++ids); });
    }
    // The hive is left unset, which makes the draft a pull of the whole apiary. With isEdit the
    // same id hv1 is corrected instead of added.
    static HoneyHarvestDraft apiaryPull(std::vector<HoneyShareField> fields, bool isEdit = false) {
        HoneyHarvestDraft d{.harvestId = QStringLiteral("hv1"),
                            .isEdit = isEdit,
                            .harvestedAt = QDateTime(QDate(2026, 8, 14), QTime(12, 0)),
                            .weight = 5};
        // Lists each hive that had a field, whether or not its text gives a share. With h1 at 35
        // and h2 at 0 the list holds both but the shares hold h1 alone, and that difference is how
        // a save knows to remove h2's share.
        for (const auto& f : fields)
            d.shareHiveIds << f.hiveId;
        d.shares = HoneyHarvestService::readShares(fields).shares;
        return d;
    }
    // Holds the row id beside the fraction, so comparing two of these maps shows a replaced row
    // even when its fraction is the same. It reads the shares of every harvest and keeps one entry
    // per hive, so it suits tests in which a single harvest has shares.
    std::map<QString, std::pair<QString, double>> sharesByHive() {
        std::map<QString, std::pair<QString, double>> out;
        for (const auto& row : db().honeyHarvestAllocations().all())
            out[row.hiveId] = {row.id, row.fraction};
        return out;
    }
    // Counts the deletion records a table has left, which is how a test sees that a row was
    // removed on record and did not just vanish.
    int tombstones(const char* table) {
        return int(db().deletedRows()
                       .select(QStringLiteral("entity_table = ?"), {QString::fromLatin1(table)})
                       .size());
    }

    TempDatabase temp;
    ScopedClock clock{kHoneyNow};
    int ids = 0;
};

// A share is the percentage divided by 100, capped at 1, and dropped at zero or below. The sum is
// taken before the cap: 150 gives the fraction 1.0 but the sum 150, so a total above 100 stays
// visible. A negative number adds nothing to it.
TEST(HoneyShares, PercentagesBecomeCappedFractionsAndUnreadableTextIsNamed) {
    struct SharesCase {
        std::vector<HoneyShareField> fields;
        std::vector<HoneyShare> shares;
        double sum;
        QStringList unreadable;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    // Spaces around a number are ignored and a comma counts as the decimal point, so 12,5 gives
    // 0.125. Text that is no number puts its hive in the unreadable list; an empty field does not,
    // since it just means no share.
    for (const SharesCase& c : std::initializer_list<SharesCase>{
             {{{a, QStringLiteral("30")}, {b, QStringLiteral("20")}}, {{a, 0.3}, {b, 0.2}}, 50, {}},
             {{{a, QStringLiteral("70")}, {b, QStringLiteral(" 40 ")}}, {{a, 0.7}, {b, 0.4}}, 110, {}},
             {{{a, QStringLiteral("150")}}, {{a, 1.0}}, 150, {}},
             {{{a, QStringLiteral("0")}, {b, QStringLiteral("-5")}}, {}, 0, {}},
             {{{a, QStringLiteral("x")}, {b, QStringLiteral("12,5")}}, {{b, 0.125}}, 12.5, {a}},
             {{{a, QString()}}, {}, 0, {}},
         }) {
        const HoneySharesRead read = HoneyHarvestService::readShares(c.fields);
        EXPECT_EQ(read.shares, c.shares);
        EXPECT_DOUBLE_EQ(read.percentSum, c.sum);
        EXPECT_EQ(read.unreadable, c.unreadable);
    }
    // The way back gives whole percents, so 0.333 shows as 33 and the text can be coarser than the
    // stored fraction.
    EXPECT_EQ(HoneyHarvestService::shareText(0.333), QStringLiteral("33"));
    EXPECT_EQ(HoneyHarvestService::shareText(0.5), QStringLiteral("50"));
}

TEST(HoneyFloralRead, NamedSourcesKeepTheirAttestationAndOnlyALabConfirmationKeepsLabValues) {
    const QDateTime tested(QDate(2026, 9, 1), QTime(12, 0));
    // A completely filled lab form; each case below copies it and changes one field. Its stray
    // spaces check the trimming: outer spaces go, and a report reference made of spaces alone
    // becomes no value.
    const HoneyFloralFields lab{.floralClass = FloralClass::monofloral,
                                .source = QStringLiteral("  Clover "),
                                .attestation = FloralAttestation::labConfirmed,
                                .labName = QStringLiteral(" Apilab "),
                                .labTestedAt = tested,
                                .labPollen = QStringLiteral("Trifolium"),
                                .labPollenPct = 61.5,
                                .labReportRef = QStringLiteral(" "),
                                .labNotes = QStringLiteral("ok")};
    const HoneyFloral full = HoneyHarvestService::readFloral(lab);
    EXPECT_EQ(full.monofloralSource, QStringLiteral("Clover"));
    EXPECT_EQ(full.attestation, FloralAttestation::labConfirmed);
    EXPECT_EQ(full.labName, QStringLiteral("Apilab"));
    EXPECT_EQ(full.labTestedAt, tested);
    EXPECT_EQ(full.labDominantPollenPct, 61.5);
    EXPECT_FALSE(full.labReportRef);

    // No segment touched: the keeper's own assessment.
    HoneyFloralFields untouched = lab;
    untouched.attestation.reset();
    const HoneyFloral own = HoneyHarvestService::readFloral(untouched);
    EXPECT_EQ(own.attestation, FloralAttestation::selfDeclared);
    // The lab name is still filled in on this form. It is dropped because the attestation decides
    // whether lab values are kept, not whether they were typed.
    EXPECT_FALSE(own.labName);

    // Lab confirmed without a source: no attestation, the lab values stay.
    HoneyFloralFields noSource = lab;
    noSource.source = QStringLiteral("  ");
    const HoneyFloral labOnly = HoneyHarvestService::readFloral(noSource);
    EXPECT_FALSE(labOnly.monofloralSource);
    EXPECT_FALSE(labOnly.attestation);
    EXPECT_EQ(labOnly.labName, QStringLiteral("Apilab"));
    EXPECT_EQ(labOnly.labDominantPollen, QStringLiteral("Trifolium"));

    // For wildflower honey the source, the attestation and the lab values all go, though the form
    // still has them. Comparing the whole struct catches any field that is carried along.
    HoneyFloralFields wild = lab;
    wild.floralClass = FloralClass::wildflower;
    EXPECT_EQ(HoneyHarvestService::readFloral(wild), HoneyFloral{.floralClass = FloralClass::wildflower});
}

TEST(NectarSourceSuggestions, MatchCommonOrBotanicalNamesAtMostEightAndNoneForAnExactName) {
    const auto names = [](const std::vector<NectarSource>& list) {
        QStringList out;
        for (const auto& s : list)
            out << QString::fromUtf8(s.commonName);
        return out;
    };
    EXPECT_EQ(names(NectarSources::suggestions(FloralClass::monofloral, QStringLiteral("clo"))),
              QStringList{QStringLiteral("Clover")});
    // The text is the botanical genus that two entries share; neither common name contains it.
    EXPECT_EQ(names(NectarSources::suggestions(FloralClass::monofloral, QStringLiteral("vaccinium"))),
              (QStringList{QStringLiteral("Blueberry"), QStringLiteral("Cranberry")}));
    // Trimmed and compared without case this is an entry's full name, so there is nothing left to
    // suggest.
    EXPECT_TRUE(NectarSources::suggestions(FloralClass::monofloral, QStringLiteral("  CLOVER ")).empty());
    EXPECT_EQ(names(NectarSources::suggestions(FloralClass::honeydew, QString())),
              (QStringList{QStringLiteral("Fir honeydew"), QStringLiteral("Oak honeydew"),
                           QStringLiteral("Pine honeydew")}));
    // Empty text matches the whole class, so only the limit of eight ends the list, here from
    // Alfalfa to Buckwheat.
    const auto first = NectarSources::suggestions(FloralClass::monofloral, QString());
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(QString::fromUtf8(first.front().commonName), QStringLiteral("Alfalfa"));
    EXPECT_EQ(QString::fromUtf8(first.back().commonName), QStringLiteral("Buckwheat"));
    // Our own entries follow "Tupelo" in alphabetical order, each with its botanical name.
    const auto floral = NectarSources::floral();
    const auto tupelo = std::find_if(floral.begin(), floral.end(), [](const NectarSource& s) {
        return QString::fromUtf8(s.commonName) == QStringLiteral("Tupelo");
    });
    ASSERT_NE(tupelo, floral.end());
    // The distance counts Tupelo itself, hence the 1 taken off.
    const auto after = std::distance(tupelo, floral.end()) - 1;
    EXPECT_GE(after, 15);
    EXPECT_LE(after, 25);
    // Starts at Tupelo, so the first entry after it is compared too. The strict comparison in
    // lower case also rules out two names that differ only in case. Looking one entry ahead is
    // valid from the start because the assertion above has ruled out the end.
    for (auto it = tupelo; it + 1 != floral.end(); ++it) {
        EXPECT_LT(QString::fromUtf8(it->commonName).toLower(),
                  QString::fromUtf8((it + 1)->commonName).toLower());
        EXPECT_FALSE(QString::fromUtf8((it + 1)->botanicalName).isEmpty());
    }
}

TEST_F(HoneyHarvestServiceTest, AnApiaryPullStoresItsSharesAndCompletesNoReminder) {
    const auto saved = service().save(apiaryPull(
        {{QStringLiteral("h1"), QStringLiteral("30")}, {QStringLiteral("h2"), QStringLiteral("20")}}));
    EXPECT_EQ(saved.remindersCompleted, 0);
    const auto row = db().honeyHarvests().findById(QStringLiteral("hv1"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->hiveId);
    EXPECT_FALSE(row->clearedAllSurplus);
    auto shares = sharesByHive();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_DOUBLE_EQ(shares[QStringLiteral("h1")].second, 0.3);
    EXPECT_DOUBLE_EQ(shares[QStringLiteral("h2")].second, 0.2);
    // h1 gave 30 % of the pull and its harvest is due, yet a share alone does not complete the
    // reminder; the harvest must be the hive's own.
    EXPECT_EQ(statusOf("harvest-h1"), ReminderStatus::pending);

    // 70 + 40: over 100 %, still stored as typed.
    service().save(apiaryPull(
        {{QStringLiteral("h1"), QStringLiteral("70")}, {QStringLiteral("h2"), QStringLiteral("40")}}, true));
    shares = sharesByHive();
    EXPECT_DOUBLE_EQ(shares[QStringLiteral("h1")].second, 0.7);
    EXPECT_DOUBLE_EQ(shares[QStringLiteral("h2")].second, 0.4);
}

TEST_F(HoneyHarvestServiceTest, ACorrectionKeepsKeptSharesTombstonesRemovedOnesAndLeavesArchivedHivesAlone) {
    service().save(apiaryPull({{QStringLiteral("h1"), QStringLiteral("30")},
                               {QStringLiteral("h2"), QStringLiteral("20")},
                               {QStringLiteral("h3"), QStringLiteral("10")}}));
    const auto before = sharesByHive();
    // h3 was archived since: the form offers it no field.
    service().save(apiaryPull(
        {{QStringLiteral("h1"), QStringLiteral("35")}, {QStringLiteral("h2"), QStringLiteral("0")}}, true));
    const auto after = sharesByHive();
    // h2 was offered and set to 0, so its share is gone. h3 is not among the offered hives, so its
    // share stays although the draft has none for it.
    ASSERT_EQ(after.size(), 2u);
    // The same row id means the share was updated in place, which is why the single deletion
    // record below is h2's.
    EXPECT_EQ(after.at(QStringLiteral("h1")).first, before.at(QStringLiteral("h1")).first);
    EXPECT_DOUBLE_EQ(after.at(QStringLiteral("h1")).second, 0.35);
    EXPECT_EQ(after.at(QStringLiteral("h3")), before.at(QStringLiteral("h3")));
    EXPECT_EQ(tombstones("honey_harvest_allocations"), 1);
}

TEST_F(HoneyHarvestServiceTest,
       GivingAnApiaryPullOneHiveDropsItsSharesAndCompletesThatHivesProductionReminder) {
    service().save(apiaryPull(
        {{QStringLiteral("h1"), QStringLiteral("30")}, {QStringLiteral("h2"), QStringLiteral("20")}}));
    // No share fields at all: the old shares must go because a hive is now set, not because their
    // fields were emptied.
    HoneyHarvestDraft draft = apiaryPull({}, true);
    draft.hiveId = QStringLiteral("h1");
    draft.framesLeftBehind = 2;
    const auto saved = service().save(draft);
    EXPECT_EQ(saved.remindersCompleted, 1);
    EXPECT_TRUE(db().honeyHarvestAllocations().all().empty());
    EXPECT_EQ(tombstones("honey_harvest_allocations"), 2);
    EXPECT_EQ(db().honeyHarvests().findById(QStringLiteral("hv1"))->hiveId, QStringLiteral("h1"));
    EXPECT_EQ(statusOf("harvest-h1"), ReminderStatus::completed);
    EXPECT_EQ(statusOf("harvest-h2"), ReminderStatus::pending);
    EXPECT_EQ(statusOf("inspect-h1"), ReminderStatus::pending);
}

TEST_F(HoneyHarvestServiceTest, AFailedShareWriteLeavesNoHarvestAndTheSharesAsTheyWere) {
    service().save(apiaryPull({{QStringLiteral("h1"), QStringLiteral("30")}}));
    const auto before = sharesByHive();
    const auto row = db().honeyHarvests().findById(QStringLiteral("hv1"));
    // The trigger refuses inserts only, so the edit below brings h2 as a new share to be certain
    // of meeting it. As a TEMP trigger it lasts no longer than the database connection.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON honey_harvest_allocations BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    HoneyHarvestDraft edit = apiaryPull(
        {{QStringLiteral("h1"), QStringLiteral("50")}, {QStringLiteral("h2"), QStringLiteral("20")}}, true);
    // Differs from the stored 5, so a harvest row written without its shares would show.
    edit.weight = 9;
    EXPECT_THROW(service().save(edit), SqliteError);
    EXPECT_EQ(sharesByHive(), before);
    EXPECT_DOUBLE_EQ(db().honeyHarvests().findById(QStringLiteral("hv1"))->weight, row->weight);

    // The same failure for a harvest that did not exist before: no row for hv2 may remain.
    HoneyHarvestDraft fresh = apiaryPull({{QStringLiteral("h2"), QStringLiteral("20")}});
    fresh.harvestId = QStringLiteral("hv2");
    EXPECT_THROW(service().save(fresh), SqliteError);
    EXPECT_FALSE(db().honeyHarvests().findById(QStringLiteral("hv2")));
}

TEST_F(HoneyHarvestServiceTest, ANegativeAmountIsRefusedZeroIsKeptAndACorrectionRewritesEveryFormColumn) {
    HoneyHarvestDraft draft{.harvestId = QStringLiteral("hv1"),
                            .hiveId = QStringLiteral("h1"),
                            .harvestedAt = QDateTime(QDate(2026, 8, 14), QTime(12, 0)),
                            .weight = -2};
    EXPECT_THROW(service().save(draft), std::invalid_argument);
    EXPECT_EQ(db().honeyHarvests().count(), 0);
    draft.weight = 0;
    draft.brix = 80;
    draft.framesLeftBehind = 3;
    service().save(draft);
    // The draft never sets this column, so it is marked by SQL to show that a correction leaves it
    // alone.
    db().execute(QStringLiteral("UPDATE honey_harvests SET cleared_all_surplus = 1"));
    const QDateTime created = db().honeyHarvests().findById(QStringLiteral("hv1"))->createdAt;

    draft.isEdit = true;
    // An emptied field must overwrite the stored 80 with no value; the correction does not merge
    // with the old row.
    draft.brix.reset();
    draft.weight = 12;
    draft.unit = HoneyUnit::lb;
    service().save(draft);
    const auto row = db().honeyHarvests().findById(QStringLiteral("hv1"));
    EXPECT_FALSE(row->brix);
    EXPECT_DOUBLE_EQ(row->weight, 12);
    EXPECT_EQ(row->unit, HoneyUnit::lb);
    EXPECT_EQ(row->framesLeftBehind, 3);
    EXPECT_EQ(row->clearedAllSurplus, true);
    EXPECT_EQ(row->createdAt, created);

    // Switched to the apiary: the left-behind count goes with the hive.
    draft.hiveId.reset();
    // The draft still carries the 3 frames. They are dropped on saving because no hive is set.
    service().save(draft);
    EXPECT_FALSE(db().honeyHarvests().findById(QStringLiteral("hv1"))->framesLeftBehind);
}

TEST_F(HoneyHarvestServiceTest, TheFormLoadsActiveHivesOfEveryPlaceAndTheArchivedSourceMarked) {
    service().save(apiaryPull({{QStringLiteral("h1"), QStringLiteral("33.3")}}));
    // The first argument names the harvest to correct, the second the hive a new one starts from.
    HoneyHarvestFormData data = service().load(QStringLiteral("hv1"), std::nullopt);
    ASSERT_TRUE(data.harvest);
    EXPECT_DOUBLE_EQ(data.shares.at(QStringLiteral("h1")), 0.333);
    // Active hives of both properties are offered, and h3 is missing because it is archived.
    ASSERT_EQ(data.hives.size(), 2u);
    EXPECT_EQ(data.hives[0].id, QStringLiteral("h2")) << "by name: Amber, Blue";
    EXPECT_EQ(data.hives[1].id, QStringLiteral("h1"));

    // Here h3 is asked for as the source, and that alone adds it as a third hive.
    data = service().load(std::nullopt, QStringLiteral("h3"));
    EXPECT_FALSE(data.harvest);
    ASSERT_EQ(data.hives.size(), 3u);
    EXPECT_EQ(data.hives.back().id, QStringLiteral("h3"));
    EXPECT_EQ(data.hives.back().status, HiveStatus::archived);
}

} // namespace
} // namespace vd
