#include "data/db/garden_database.h"
#include "data/services/backup/export_archive_writer.h"
#include "data/services/backup/export_service.h"
#include "data/services/photos/photo_service.h"
#include "data/table/table_base.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/temp_database.h"
#include "support/temp_folders.h"
#include "support/zip_entries.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vd {
namespace {

QString goldenFolder() {
    return QDir(AssetFolder::sourceFolder()).filePath(QStringLiteral("../tests/data/services/backup/golden"));
}

QByteArray maskedExportedAt(QByteArray json) {
    static const QRegularExpression stamp(QStringLiteral("\"exported_at\": \"[^\"]*\""));
    return QString::fromUtf8(json).replace(stamp, QStringLiteral("\"exported_at\": \"…\"")).toUtf8();
}

class ExportArchive : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }

    // Every kind of value the format has to carry, in a few tables; every other table stays empty.
    void addFixture() {
        db().execute(
            QStringLiteral(
                "INSERT INTO user_profile (id, display_name, address_text, latitude, hardiness_zone, "
                "country_code, api_keys_json, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("me"), QStringLiteral("Smith, \"Jo\""), QStringLiteral("Farm Lane 1\r\nVillage"),
             0.1, QStringLiteral(" 7b"), SqlValue{}, QStringLiteral(R"({"plantnet":"old-secret"})"),
             std::int64_t(1700000000), std::int64_t(1700000100)});
        db().execute(QStringLiteral("INSERT INTO kv_cache (key, value, updated_at) VALUES (?, ?, ?)"),
                     {QStringLiteral("note 🌱"), QStringLiteral("مرحبا بالحديقة"), std::int64_t(1700000200)});
        db().execute(QStringLiteral("INSERT INTO kv_cache (key, value, updated_at) VALUES (?, ?, ?)"),
                     {QStringLiteral("bytes"), QByteArray("\x00\xff\x7f", 3), std::int64_t(1700000300)});
        db().execute(
            QStringLiteral("INSERT INTO export_logs (id, created_at, kind, formats_json, file_path, bytes) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("log-1"), std::int64_t(1700000400), QStringLiteral("manual"),
             QStringLiteral(R"(["json","csv"])"), QStringLiteral("/old/verdamira-export.zip"),
             std::int64_t(9007199254740993)});
        // What a new file holds by itself (the device identity, the seeded bucket), made fixed.
        db().execute(
            QStringLiteral("UPDATE sync_state SET device_id = '00000000-0000-4000-8000-000000000001'"));
        db().execute(QStringLiteral("UPDATE buckets SET created_at = 1700000500, updated_at = 1700000500"));
    }

    test::TempFolders folders;
    test::TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 3, 29), QTime(2, 30), QTimeZone::utc())};
};

// The archive is byte-equal to the committed one (its time masked). VD_WRITE_GOLDEN=1 rewrites it.
TEST_F(ExportArchive, MatchesTheCommittedArchive) {
    addFixture();
    const QString archive = ExportService(db()).exportAllToZip();
    const auto entries = test::zipEntries(archive);
    ASSERT_EQ(entries.size(), 1u + GardenDatabase::kTableCount);
    EXPECT_EQ(entries[0].first, QStringLiteral("garden-export.json"));

    const QDir golden(goldenFolder());
    const bool rewrite = qEnvironmentVariableIntValue("VD_WRITE_GOLDEN") == 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, bytes] = entries[i];
        if (i > 0) {
            EXPECT_EQ(name, QStringLiteral("tables/") + db().allTables()[i - 1]->actualTableName() +
                                QStringLiteral(".csv"));
        }
        const QByteArray actual = i == 0 ? maskedExportedAt(bytes) : bytes;
        QFile file(golden.filePath(name));
        if (rewrite) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(actual);
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        EXPECT_EQ(actual, file.readAll()) << qPrintable(name);
    }

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
}

TEST_F(ExportArchive, TheHeaderCountsAndTheTimeIsUtcWithMilliseconds) {
    addFixture();
    const QString archive = ExportService(db()).exportAllToZip(ExportKind::autoDaily);
    const auto json = nlohmann::ordered_json::parse(
        test::zipEntry(archive, QStringLiteral("garden-export.json")).toStdString());
    EXPECT_EQ(json["exported_at"], "2026-03-29T02:30:00.000Z");
    EXPECT_EQ(json["kind"], "autoDaily");
    EXPECT_EQ(json["table_count"], GardenDatabase::kTableCount);
    EXPECT_EQ(json["row_count_total"], 6);
    EXPECT_EQ(json["tables"].begin().key(), "user_profile");
    EXPECT_EQ(json["tables"]["export_logs"][0]["bytes"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(json["tables"]["user_profile"][0]["api_keys_json"], "{}") << "old installs kept keys there";
    EXPECT_EQ(json["tables"]["user_profile"][0]["latitude"].get<double>(), 0.1);
}

TEST_F(ExportArchive, RealsReadBackAsTheSameReals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"}, {1.0, "1.0"}, {-2.5, "-2.5"}, {1e21, "1e+21"}, {1.0 / 3, "0.3333333333333333"}};
    for (const auto& c : cases) {
        QByteArray out;
        ExportArchiveWriter::appendReal(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text));
        EXPECT_EQ(nlohmann::json::parse(out.toStdString()).get<double>(), c.value);
    }
}

// The photo files travel with their rows, under photos/; a row naming something else adds nothing.
TEST_F(ExportArchive, HoldsThePhotoFilesTheRowsName) {
    QDir().mkpath(PhotoService::photosDir());
    const QString id = QStringLiteral("0b0a3f2e-4c1d-4e8a-9a55-1234567890ab");
    for (const QString& name : {id + QStringLiteral(".jpg"), id + QStringLiteral("_thumb.jpg")}) {
        QFile file(QDir(PhotoService::photosDir()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg:" + name.toUtf8());
    }
    db().execute(QStringLiteral(
                     "INSERT INTO photos (id, target_type, target_id, file_path, thumbnail_path, created_at) "
                     "VALUES (?, 'planting', 'p1', ?, ?, 1700000000), "
                     "('other', 'planting', 'p1', '../../etc/passwd', 'missing_thumb.jpg', 1700000000)"),
                 {id, QStringLiteral("photos/") + id + QStringLiteral(".jpg"),
                  QStringLiteral("photos/") + id + QStringLiteral("_thumb.jpg")});
    const QString archive = ExportService(db()).exportAllToZip();
    QStringList photos;
    for (const auto& [name, bytes] : test::zipEntries(archive)) {
        if (name.startsWith(QStringLiteral("photos/"))) {
            photos << name;
            EXPECT_EQ(bytes, "jpeg:" + name.mid(7).toUtf8());
        }
    }
    EXPECT_EQ(photos, QStringList({QStringLiteral("photos/") + id + QStringLiteral(".jpg"),
                                   QStringLiteral("photos/") + id + QStringLiteral("_thumb.jpg")}));
}

} // namespace
} // namespace vd
