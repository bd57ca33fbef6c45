#include "data/repositories/tombstone_repository.h"
#include "data/services/sync/sync_service.h"
#include "support/change_recorder.h"
#include "sync_devices_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SyncJson;

class SyncExchangeTest : public test::SyncDevicesTest {
protected:
    struct Round {
        SyncCollection fromA;
        SyncCollection fromB;
    };
    // One exchange as the network client runs it: A sends what changed since its last exchange
    // with B, B answers with its own, and each stores the time it read from.
    Round exchange() {
        m_clock += 10;
        setNow(m_clock);
        Round round;
        round.fromA = collect(Device::a, m_sinceA, m_wantedByB);
        const auto intoB = apply(Device::b, round.fromA.delta);
        EXPECT_TRUE(intoB.failures.empty()) << describe(intoB);
        round.fromB = collect(Device::b, m_sinceB, round.fromA.delta.wantPhotoIds);
        const auto intoA = apply(Device::a, round.fromB.delta);
        EXPECT_TRUE(intoA.failures.empty()) << describe(intoA);
        m_sinceA = round.fromA.nextSince;
        m_sinceB = round.fromB.nextSince;
        m_wantedByB = round.fromB.delta.wantPhotoIds;
        return round;
    }
    // Exchanges until neither file changes; the number of exchanges that moved rows.
    int exchangeUntilStill() {
        for (int n = 0; n < 8; ++n) {
            const auto before = std::pair(syncedContent(a()), syncedContent(b()));
            exchange();
            if (before == std::pair(syncedContent(a()), syncedContent(b())))
                return n;
        }
        ADD_FAILURE() << "rows still move after 8 exchanges";
        return -1;
    }
    static std::string describe(const SyncApplyReport& report) {
        std::string out;
        for (const auto& f : report.failures)
            out += (f.table + u' ' + f.rowId + QStringLiteral(": ") + f.error + u'\n').toStdString();
        return out;
    }
    void expectSameContent() {
        const auto inA = syncedContent(a());
        const auto inB = syncedContent(b());
        for (const auto& [table, rows] : inA)
            EXPECT_EQ(rows, inB.at(table)) << table.toStdString();
    }

    std::int64_t m_clock = kNow;
    QDateTime m_sinceA = epoch();
    QDateTime m_sinceB = epoch();
    std::optional<QStringList> m_wantedByB;
};

TEST_F(SyncExchangeTest, TwoFullGardensTradeDeltasUntilNoRowMovesAndThenHoldTheSameTables) {
    plantGarden(a(), QStringLiteral("A"), 3, kNow - 5000);
    plantGarden(b(), QStringLiteral("B"), 3, kNow - 4000);
    // The same rows changed on both sides: a tie, and a newer change on each side.
    for (auto* d : {&a(), &b()}) {
        const bool onA = d == &a();
        insertRow(*d, QStringLiteral("crops"),
                  SyncJson{{"id", "tie"}, {"name", onA ? "Apple" : "Pear"}, {"updated_at", kNow - 100}});
        insertRow(*d, QStringLiteral("crops"),
                  SyncJson{{"id", "newer-a"},
                           {"name", onA ? "A" : "B"},
                           {"updated_at", onA ? kNow - 10 : kNow - 20}});
        insertRow(*d, QStringLiteral("crops"),
                  SyncJson{{"id", "newer-b"},
                           {"name", onA ? "A" : "B"},
                           {"updated_at", onA ? kNow - 20 : kNow - 10}});
    }
    insertRow(
        a(), QStringLiteral("user_profile"),
        SyncJson{{"id", "keys"}, {"api_keys_json", "{\"plantnet\":\"secret\"}"}, {"updated_at", kNow - 5}});

    EXPECT_GE(exchangeUntilStill(), 1);
    expectSameContent();
    EXPECT_EQ(scalarIn(b(), QStringLiteral("SELECT name FROM crops WHERE id = 'tie'")),
              SqlValue{QStringLiteral("Pear")});
    EXPECT_EQ(scalarIn(b(), QStringLiteral("SELECT name FROM crops WHERE id = 'newer-a'")),
              SqlValue{QStringLiteral("A")});
    EXPECT_EQ(scalarIn(a(), QStringLiteral("SELECT name FROM crops WHERE id = 'newer-b'")),
              SqlValue{QStringLiteral("B")});
    // A's profile merged into B's own, without its keys.
    EXPECT_EQ(scalarIn(b(), QStringLiteral(
                                "SELECT COUNT(*) FROM user_profile WHERE api_keys_json LIKE '%secret%'")),
              SqlValue{std::int64_t{0}});
    for (const auto& rule : kSyncTableRules) {
        const QString table = QString::fromLatin1(rule.name.data(), qsizetype(rule.name.size()));
        if (table == QLatin1String("user_profile"))
            continue;
        EXPECT_GE(
            std::get<std::int64_t>(scalarIn(b(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table))),
            6)
            << table.toStdString();
    }

    // Deleted on A through their tombstones: gone on B, and still gone after a collection from the epoch.
    m_clock += 100;
    setNow(m_clock);
    const std::vector<std::pair<QString, QString>> deleted{
        {QStringLiteral("finance_entries"), QStringLiteral("A-finance_entries-id-0")},
        {QStringLiteral("expansion_scenarios"), QStringLiteral("A-expansion_scenarios-id-0")},
        {QStringLiteral("equipment_service_logs"), QStringLiteral("A-equipment_service_logs-id-1")},
        {QStringLiteral("equipment"), QStringLiteral("A-equipment-id-1")},
    };
    for (const auto& [table, id] : deleted)
        ASSERT_TRUE(TombstoneRepository(a()).deleteAndRecord(table, id)) << table.toStdString();
    exchangeUntilStill();
    const auto gone = [&] {
        for (const auto& [table, id] : deleted)
            EXPECT_FALSE(rowById(b(), table, id)) << table.toStdString();
    };
    gone();
    const SyncDelta everything = collect(Device::a, epoch()).delta;
    apply(Device::b, everything);
    gone();
    expectSameContent();

    // Everything again: nothing moves.
    test::ChangeRecorder changes(b());
    apply(Device::b, everything);
    EXPECT_TRUE(changes.take().isEmpty());
}

TEST_F(SyncExchangeTest, ARowRelayedFromAThirdDeviceReachesAPeerThatLastSyncedAfterItsStamp) {
    addPlace(a());
    m_clock += 1000;
    exchange();
    exchange();
    // C's row, stamped before A's last exchange with B, reaches A only now.
    SyncDelta fromC = peerDelta(QStringLiteral("crops"),
                                {SyncJson{{"id", "from-c"}, {"name", "Kale"}, {"updated_at", kNow - 3000}}});
    fromC.fromDeviceId = QStringLiteral("device-c");
    fromC.tombstones = {SyncTombstone{QStringLiteral("crops"), QStringLiteral("gone-on-c"), at(kNow - 3000),
                                      QStringLiteral("device-c"), std::nullopt}};
    setNow(m_clock + 5);
    apply(Device::a, fromC);
    exchange();
    EXPECT_TRUE(rowById(b(), QStringLiteral("crops"), QStringLiteral("from-c")));
    EXPECT_EQ(scalarIn(b(), QStringLiteral("SELECT device_id FROM deleted_rows WHERE row_id = 'gone-on-c'")),
              SqlValue{QStringLiteral("device-c")});
}

class SyncPhotoExchangeTest : public SyncExchangeTest {
protected:
    static QByteArray jpeg(const QByteArray& tail) { return QByteArray("\xFF\xD8\xFF\xE0", 4) + tail; }
    void writeFile(Device d, const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QDir(documents(d)).filePath(QStringLiteral("photos")));
        QFile file(QDir(documents(d)).filePath(QStringLiteral("photos/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(Device d, const QString& name) {
        QFile file(QDir(documents(d)).filePath(QStringLiteral("photos/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static SyncJson photoRow(const QString& id, const QString& file, const QString& thumb) {
        return SyncJson{{"id", id.toStdString()},
                        {"target_type", "planting"},
                        {"target_id", "p1"},
                        {"file_path", file.toStdString()},
                        {"thumbnail_path", thumb.toStdString()},
                        {"created_at", kNow - 100}};
    }
    static QString photoId(int n) {
        return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar(u'0'));
    }
    int filesIn(Device d) {
        return int(QDir(QDir(documents(d)).filePath(QStringLiteral("photos")))
                       .entryList(QDir::Files | QDir::NoDotAndDotDot)
                       .size());
    }
};

TEST_F(SyncPhotoExchangeTest, NinetyFivePhotosArriveInFourDeltasAndFilesWithContentStay) {
    for (int n = 0; n < 95; ++n) {
        const QString id = photoId(n);
        insertRow(a(), QStringLiteral("photos"),
                  photoRow(id, QStringLiteral("photos/") + id + QStringLiteral(".jpg"),
                           QStringLiteral("photos/") + id + QStringLiteral("_thumb.jpg")));
        writeFile(Device::a, id + QStringLiteral(".jpg"), jpeg("main" + QByteArray::number(n)));
        writeFile(Device::a, id + QStringLiteral("_thumb.jpg"), jpeg("thumb" + QByteArray::number(n)));
    }
    writeFile(Device::b, photoId(3) + QStringLiteral(".jpg"), jpeg("B's own"));
    writeFile(Device::b, photoId(4) + QStringLiteral(".jpg"), QByteArray());

    std::vector<std::size_t> blobsPerDelta;
    for (int n = 0; n < 6; ++n)
        blobsPerDelta.push_back(exchange().fromA.delta.photoBlobs.size());
    EXPECT_EQ(blobsPerDelta, (std::vector<std::size_t>{30, 30, 30, 5, 0, 0}));
    EXPECT_EQ(filesIn(Device::b), 190);
    EXPECT_EQ(readFile(Device::b, photoId(3) + QStringLiteral(".jpg")), jpeg("B's own"));
    EXPECT_EQ(readFile(Device::b, photoId(3) + QStringLiteral("_thumb.jpg")), jpeg("thumb3"));
    EXPECT_EQ(readFile(Device::b, photoId(4) + QStringLiteral(".jpg")), jpeg("main4"));
    EXPECT_EQ(readFile(Device::b, photoId(94) + QStringLiteral("_thumb.jpg")), jpeg("thumb94"));
}

TEST_F(SyncPhotoExchangeTest, PeerPathsNeverLeadOutOfThePhotosFolder) {
    const QString root = QFileInfo(documents(Device::b)).path();
    const std::vector<std::pair<QString, QString>> rows{
        {photoId(1), QStringLiteral("../../x")},
        {photoId(2), QStringLiteral("/etc/x")},
        {photoId(3), QStringLiteral("photos/../x.jpg")},
        {QStringLiteral("../not-a-uuid"), QStringLiteral("photos/../not-a-uuid.jpg")},
        {photoId(5), QStringLiteral("photos/") + photoId(5) + QStringLiteral(".jpg")}, // no JPEG
        {photoId(6), QStringLiteral("photos/") + photoId(6) + QStringLiteral(".jpg")}, // too large
    };
    std::vector<SyncJson> photoRows;
    for (const auto& [id, path] : rows)
        photoRows.push_back(photoRow(id, path, path));
    SyncDelta delta = peerDelta(QStringLiteral("photos"), photoRows);
    const QString good = QString::fromLatin1(jpeg("fine").toBase64());
    for (const auto& [id, path] : rows)
        delta.photoBlobs[id] = SyncPhotoBlob{good, good};
    delta.photoBlobs[photoId(5)] = SyncPhotoBlob{QString::fromLatin1(QByteArray("GIF89a").toBase64()), good};
    delta.photoBlobs[photoId(6)] =
        SyncPhotoBlob{QString::fromLatin1((jpeg(QByteArray(8 * 1024 * 1024, 'x'))).toBase64()), good};

    EXPECT_TRUE(apply(Device::b, delta).failures.empty());
    EXPECT_EQ(scalarIn(b(), QStringLiteral("SELECT COUNT(*) FROM photos")), SqlValue{std::int64_t{6}});
    QStringList written;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << QDir(root).relativeFilePath(files.next());
    written.sort();
    QStringList expected;
    for (int n : {1, 2, 3})
        expected << QStringLiteral("documents/photos/") + photoId(n) + QStringLiteral(".jpg")
                 << QStringLiteral("documents/photos/") + photoId(n) + QStringLiteral("_thumb.jpg");
    expected.sort();
    EXPECT_EQ(written, expected);
}

TEST_F(SyncPhotoExchangeTest, ALinkedPhotosFolderIsNotWrittenThrough) {
    QTemporaryDir elsewhere;
    QDir().mkpath(documents(Device::b));
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(documents(Device::b)).filePath(QStringLiteral("photos"))));
    const QString id = photoId(7);
    SyncDelta delta = peerDelta(QStringLiteral("photos"),
                                {photoRow(id, QStringLiteral("photos/") + id + QStringLiteral(".jpg"),
                                          QStringLiteral("photos/") + id + QStringLiteral("_thumb.jpg"))});
    const QString good = QString::fromLatin1(jpeg("fine").toBase64());
    delta.photoBlobs[id] = SyncPhotoBlob{good, good};
    EXPECT_TRUE(apply(Device::b, delta).failures.empty());
    EXPECT_TRUE(rowById(b(), QStringLiteral("photos"), id));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

} // namespace
} // namespace vd
