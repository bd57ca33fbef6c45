#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "support/seed_loader_access.h"
#include "support/temp_database.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace vd {

struct CatalogUpdateServiceTestAccess {
    static QStringList loadProgress(CatalogUpdateService&& service, const QString& fingerprint) {
        return service._loadProgress(fingerprint);
    }
};

namespace {

using test::CatalogueRows;
using test::RepairAssets;

// A few shipped crops, the two pepper targets among them, and the shipped repair files.
class CatalogUpdateTest : public ::testing::Test {
protected:
    CatalogUpdateTest()
        : assets(true)
        , rows(temp.db()) {
        const QStringList keep{"Tomato", "Kale", "Cabbage", "Hot pepper", "Sweet pepper", "Scallion"};
        OrderedJson top = seed_file::loadObject(QStringLiteral("assets/seed/crops.json"));
        OrderedJson kept = OrderedJson::array();
        for (const auto& crop : top.at("crops"))
            if (keep.contains(QString::fromStdString(crop.at("name").get<std::string>())))
                kept.push_back(crop);
        top["crops"] = kept;
        assets.write("crops.json", top);
        SeedLoaderTestAccess::seedCrops(SeedLoader(temp.db()));
        CrashLog::instance().initAt(logDir.filePath(QStringLiteral("crash.log")));
    }
    ~CatalogUpdateTest() override {
        CrashLog::instance().detach();
        CatalogUpdateService::setStepObserver({});
        CatalogUpdateService::setRestorePointWriter({});
    }

    CatalogUpdateService service() { return CatalogUpdateService(temp.db()); }
    QString log() {
        QFile f(logDir.filePath(QStringLiteral("crash.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::optional<OrderedJson> progress() {
        const auto entry = CacheStore(temp.db()).read(CatalogUpdateService::kProgressKey);
        return entry ? std::optional<OrderedJson>(entry->value) : std::nullopt;
    }
    QStringList stepsRunBy(const std::function<void()>& action) {
        QStringList ran;
        CatalogUpdateService::setStepObserver([&](const QString& name) { ran << name; });
        action();
        CatalogUpdateService::setStepObserver({});
        return ran;
    }
    void failCatalogueIdStamping() {
        // The fresh import carries no catalogue ids, so the stamping step has rows to write.
        temp.db().customStatement(
            QStringLiteral("CREATE TEMP TRIGGER stamp_fails BEFORE UPDATE OF catalog_id ON crops "
                           "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END"));
    }

    test::TempDatabase temp;
    RepairAssets assets;
    QTemporaryDir logDir;
    CatalogueRows rows;
};

TEST_F(CatalogUpdateTest, FingerprintIsTheHashOfTheCanonicalText) {
    for (const auto& file : {"crop_name_repair.json", "pepper_consolidation.json", "legacy_catalog_ids.json",
                             "livestock_breeds.json"})
        assets.remove(file);
    assets.writeText("variety_reparents.json", "{\"reparents\": []}\n");
    assets.writeText("breeds.json", "{\"breeds\": []}");
    assets.writeText("crops.json", "{\"catalog_version\": 9, \"crops\": [], \"generated_at\": \"2026\"}");

    QString expected = QStringLiteral("{\"crops\":[],\"_reconcile_logic_version\":8,\"_reconcile_steps\":[");
    for (const QString& step : CatalogUpdateService::stepNames())
        expected += u'"' + step + QStringLiteral("\",");
    expected.chop(1);
    expected += QStringLiteral(
        "],\"_reconcile_inputs\":{\"assets/seed/crop_name_repair.json\":\"\","
        "\"assets/seed/pepper_consolidation.json\":\"\",\"assets/seed/legacy_catalog_ids.json\":"
        "\"\",\"assets/seed/variety_reparents.json\":\"{\\\"reparents\\\": "
        "[]}\\n\",\"assets/seed/breeds.json\":\"{\\\"breeds\\\": []}\","
        "\"assets/seed/livestock_breeds.json\":\"\"}}");
    EXPECT_EQ(
        service().bundledFingerprint(),
        QString::fromLatin1(QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256).toHex()));
}

TEST_F(CatalogUpdateTest, FormattingAndVersionStampsKeepTheFingerprintContentChangesIt) {
    const QString original = service().bundledFingerprint();
    ASSERT_EQ(original.size(), 64);
    OrderedJson top = OrderedJson::parse(assets.readText("crops.json").toStdString());

    top["generated_at"] = "2030-01-01";
    top["catalog_version"] = 99;
    assets.writeText("crops.json", QByteArray::fromStdString(top.dump(7)));
    EXPECT_EQ(service().bundledFingerprint(), original);
    assets.writeText("crops.json", QByteArray::fromStdString(top.dump()));
    EXPECT_EQ(service().bundledFingerprint(), original);

    top["crops"][0]["name"] = "Tomatoes";
    assets.write("crops.json", top);
    const QString renamed = service().bundledFingerprint();
    EXPECT_NE(renamed, original);

    assets.writeText("variety_reparents.json", assets.readText("variety_reparents.json") + " ");
    const QString reparents = service().bundledFingerprint();
    EXPECT_NE(reparents, renamed);
    assets.remove("legacy_catalog_ids.json");
    EXPECT_NE(service().bundledFingerprint(), reparents);

    assets.writeText("crops.json", "[]");
    EXPECT_THROW(service().bundledFingerprint(), SeedFileError);
    EXPECT_THROW(service().runIfNeeded(), SeedFileError);
}

TEST_F(CatalogUpdateTest, AFreshRunDoesAllStepsOnceAndIsThenCurrent) {
    std::optional<CatalogUpdateResult> result;
    const QStringList ran = stepsRunBy([&] { result = service().runIfNeeded(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(ran.size(), CatalogUpdateService::kStepCount);
    EXPECT_TRUE(result->failedSteps.isEmpty()) << result->failedSteps.join(", ").toStdString();
    EXPECT_EQ(result->cropsBefore, 6);
    EXPECT_TRUE(log().contains("catalog reconcile: starting (21 steps)"));
    EXPECT_TRUE(log().contains(QString::fromUtf8("catalog reconcile: complete — ")));
    EXPECT_FALSE(log().contains("restore point")); // no plantings, so none is due
    EXPECT_EQ(service().appliedFingerprint(), service().bundledFingerprint());
    EXPECT_FALSE(progress().has_value());

    const QString before = log();
    EXPECT_FALSE(service().runIfNeeded().has_value());
    EXPECT_EQ(log(), before);
}

TEST_F(CatalogUpdateTest, ARunCutShortResumesWithTheNextStep) {
    const QString stopAt = CatalogUpdateService::stepNames()[7];
    CatalogUpdateService::setStepObserver([&](const QString& name) {
        if (name == stopAt)
            throw std::runtime_error("process ended");
    });
    EXPECT_THROW(service().runIfNeeded(), std::runtime_error);
    ASSERT_TRUE(progress().has_value());
    EXPECT_EQ((*progress())["fp"], service().bundledFingerprint().toStdString());
    EXPECT_EQ((*progress())["done"].size(), 7u);
    EXPECT_EQ(service().appliedFingerprint(), "");

    std::optional<CatalogUpdateResult> result;
    const QStringList ran = stepsRunBy([&] { result = service().runIfNeeded(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(ran.front(), stopAt);
    EXPECT_EQ(ran.size(), CatalogUpdateService::kStepCount - 7);
    EXPECT_EQ(result->catalogIdsStamped, 0); // finished before the cut: skipped
    EXPECT_TRUE(log().contains("catalog reconcile: resuming, 7/21 steps already done"));
    EXPECT_EQ(service().appliedFingerprint(), service().bundledFingerprint());
    EXPECT_FALSE(progress().has_value());
}

TEST_F(CatalogUpdateTest, AFailingStepStaysPendingAndIsRetriedAtTheNextStart) {
    failCatalogueIdStamping();
    std::optional<CatalogUpdateResult> result;
    QStringList ran = stepsRunBy([&] { result = service().runIfNeeded(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->failedSteps, QStringList{"stamp catalog ids"});
    EXPECT_EQ(ran.size(), CatalogUpdateService::kStepCount); // the steps after it still ran
    EXPECT_TRUE(log().contains("catalog update: stamp catalog ids"));
    EXPECT_TRUE(log().contains("disk on fire"));
    EXPECT_TRUE(log().contains("catalog reconcile: INCOMPLETE, 1 step(s) still pending"));
    EXPECT_EQ(service().appliedFingerprint(), "");
    EXPECT_EQ((*progress())["done"].size(), std::size_t(CatalogUpdateService::kStepCount - 1));

    temp.db().customStatement(QStringLiteral("DROP TRIGGER stamp_fails"));
    ran = stepsRunBy([&] { result = service().runIfNeeded(); });
    EXPECT_EQ(ran, QStringList{"stamp catalog ids"});
    EXPECT_EQ(result->catalogIdsStamped, 6);
    EXPECT_TRUE(result->failedSteps.isEmpty());
    EXPECT_EQ(service().appliedFingerprint(), service().bundledFingerprint());
}

TEST_F(CatalogUpdateTest, ProgressOfAnotherCatalogueOrOfAnotherShapeCountsAsNone) {
    const QString fp = service().bundledFingerprint();
    const std::vector<OrderedJson> records{
        OrderedJson{{"fp", "another"}, {"done", {"add new crops"}}},
        OrderedJson{{"fp", fp.toStdString()}, {"done", "add new crops"}},
        OrderedJson{{"done", {"add new crops"}}},
        OrderedJson::array(),
    };
    for (const auto& record : records) {
        CacheStore(temp.db()).write(CatalogUpdateService::kProgressKey, record);
        EXPECT_TRUE(CatalogUpdateServiceTestAccess::loadProgress(service(), fp).isEmpty()) << record.dump();
    }
    CacheStore(temp.db()).write(CatalogUpdateService::kProgressKey,
                                OrderedJson{{"fp", fp.toStdString()}, {"done", {"b", 3, "a", "b"}}});
    EXPECT_EQ(CatalogUpdateServiceTestAccess::loadProgress(service(), fp), (QStringList{"b", "a"}));
}

TEST_F(CatalogUpdateTest, RestorePointOnlyBeforeAFreshRunOverPlantings) {
    rows.planting("p1", rows.text("SELECT id FROM varieties LIMIT 1"));
    int written = 0;
    CatalogUpdateService::setRestorePointWriter([&](GardenDatabase&) {
        ++written;
        throw std::runtime_error("disk full");
        return std::optional<QString>();
    });
    failCatalogueIdStamping();
    ASSERT_TRUE(service().runIfNeeded().has_value());
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(log().contains("catalog update: restore point"));

    temp.db().customStatement(QStringLiteral("DROP TRIGGER stamp_fails"));
    ASSERT_TRUE(service().runIfNeeded().has_value()); // resumed: no second restore point
    EXPECT_EQ(written, 1);
}

TEST_F(CatalogUpdateTest, WithoutAnExportNoRestorePointIsClaimed) {
    rows.planting("p1", rows.text("SELECT id FROM varieties LIMIT 1"));
    ASSERT_TRUE(service().runIfNeeded().has_value());
    EXPECT_TRUE(log().contains("catalog reconcile: no restore point was written"));
}

TEST_F(CatalogUpdateTest, ApplyWithoutATokenLeavesProgressAlone) {
    CacheStore(temp.db()).write(CatalogUpdateService::kProgressKey,
                                OrderedJson{{"fp", "x"}, {"done", OrderedJson::array()}});
    const QStringList ran = stepsRunBy([&] { service().applyAll(); });
    EXPECT_EQ(ran.size(), CatalogUpdateService::kStepCount);
    EXPECT_EQ((*progress())["fp"], "x");
}

TEST_F(CatalogUpdateTest, CompleteNoteShowsTheNetChangeWithItsSign) {
    rows.crop("dup", "Kale"); // a second preset Kale: folded away by the de-duplication
    ASSERT_TRUE(service().runIfNeeded().has_value());
    EXPECT_TRUE(log().contains(QString::fromUtf8("net -1 (7→6)"))) << log().toStdString();
}

// Every kind of pending work shows in the preview, so the catalogue is never marked current
// while a step still has something to do.
TEST_F(CatalogUpdateTest, PreviewSeesEveryPendingStepAndMarkCurrentWaitsForIt) {
    ASSERT_TRUE(service().runIfNeeded().has_value());
    ASSERT_EQ(service().previewAll().pendingTotal(), 0);

    struct Case {
        const char* what;
        const char* sql;
    };
    const std::vector<Case> cases{
        {"unstamped crop", "UPDATE crops SET catalog_id = NULL WHERE name = 'Tomato'"},
        {"duplicate rule",
         "INSERT INTO lifecycle_rules (id, care_template_id, action, reference, offset_min_days, "
         "offset_max_days, label) SELECT 'copy', care_template_id, action, reference, "
         "offset_min_days, offset_max_days, label FROM lifecycle_rules LIMIT 1"},
        {"orphaned reminder", "INSERT INTO reminders (id, title, scheduled_for, notes) VALUES ('r', 't', 1, "
                              "'[lifecycle-gone-rule-2025]')"},
        {"curated rename", "INSERT INTO crops (id, name, latin_name) VALUES ('corn', 'Corn', 'Zea mays')"},
        {"curated merge", "INSERT INTO crops (id, name, latin_name, source) VALUES ('go', 'Green onion', "
                          "'Allium fistulosum', 'api')"},
        {"missing pepper target", "DELETE FROM crops WHERE name = 'Sweet pepper'"},
        {"duplicate preset crop", "INSERT INTO crops (id, name) VALUES ('dup', 'Kale')"},
        {"same-name varieties",
         "INSERT INTO varieties (id, crop_id, name, source) SELECT 'twin', crop_id, name, "
         "'preset' FROM varieties WHERE name != 'Unspecified' LIMIT 1"},
    };
    struct Undo {};
    for (const auto& c : cases) {
        try {
            temp.db().transaction([&] {
                temp.db().customStatement(QString::fromUtf8(c.sql));
                EXPECT_GT(service().previewAll().pendingTotal(), 0) << c.what;
                EXPECT_FALSE(service().markCurrent()) << c.what;
                throw Undo{}; // back to the reconciled state for the next case
            });
        } catch (const Undo&) {
        }
    }
    EXPECT_EQ(service().previewAll().pendingTotal(), 0);
}

TEST_F(CatalogUpdateTest, MarkCurrentStoresTheFingerprintWhenNothingIsPending) {
    CacheStore(temp.db()).write(CatalogUpdateService::kProgressKey,
                                OrderedJson{{"fp", "x"}, {"done", OrderedJson::array()}});
    EXPECT_FALSE(service().markCurrent()); // the fresh catalogue still lacks its catalogue ids and more
    service().applyAll();
    EXPECT_TRUE(service().markCurrent());
    EXPECT_EQ(service().appliedFingerprint(), service().bundledFingerprint());
    EXPECT_FALSE(progress().has_value());
}

} // namespace
} // namespace vd
