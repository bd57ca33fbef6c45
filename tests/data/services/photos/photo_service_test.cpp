/*
 * Runs PhotoService against a test database and temporary folders, checking each result in the
 * stored rows and on disk. Most tests go through save(), which writes a source picture, hands it
 * to saveImageFile and returns the new Photo, or nothing on failure. Row and files have to agree:
 * a refused save leaves neither, and a refused delete keeps both. Paths in rows are relative to
 * the documents folder, which SetUp redirects, so the redirect must be in place before any photo
 * path is resolved.
 */
#include "data/services/photos/photo_service.h"

#include "data/core_test_rows.h"
#include "data/tables/photos_table.h"
#include "platform/standard_folders.h"
#include "support/test_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

class PhotoServiceTest : public test::CoreServicesTest {
protected:
    void SetUp() override {
        CoreServicesTest::SetUp();
        // photosDir() and absolutePathFor() are static and take no folder, so this override is
        // what leads them to the temporary one.
        StandardFolders::overrideDocuments(m_documents.path());
    }
    void TearDown() override {
        // The override is shared static state. Left in place, it would carry over into the next
        // test and name a folder that QTemporaryDir has already removed.
        StandardFolders::clearOverrides();
        CoreServicesTest::TearDown();
    }
    // The default name is reused, so a second call in one test overwrites the earlier source.
    // EXPECT is used because gtest allows ASSERT only in functions that return void.
    QString source(const QByteArray& bytes, const QString& name = QStringLiteral("picked.jpg")) {
        const QString path = m_picked.filePath(name);
        EXPECT_TRUE(test::writeFile(path, bytes));
        return path;
    }
    // The type is planting whatever the target is called, so "hive-7" below is a planting's id
    // too.
    std::optional<Photo> save(const QByteArray& bytes, const QString& target = QStringLiteral("p1")) {
        return PhotoService(db()).saveImageFile(source(bytes), target, EntityType::planting);
    }
    static QSize sizeOf(const QString& path) { return QImageReader(path).size(); }
    // Joins the path without checking it, unlike absolutePathFor, so a test can also ask about a
    // file that should be gone.
    QString inDocuments(const QString& relative) { return QDir(m_documents.path()).filePath(relative); }
    QStringList photoFiles() { return QDir(PhotoService::photosDir()).entryList(QDir::Files); }

    // Sources live apart from the documents folder, so photoFiles() counts just what the service
    // stored.
    QTemporaryDir m_documents;
    QTemporaryDir m_picked;
};

TEST_F(PhotoServiceTest, StoresAMainImageAndAThumbnailWithinTheirEdges) {
    struct Case {
        QSize input, main, thumb;
    };
    // The longer edge is capped at 1024 for the main image and 200 for the thumbnail, and the
    // other edge follows in proportion: 1600 x 1200 gives 1200 * 1024 / 1600 = 768 and 1200 * 200
    // / 1600 = 150. 1000 x 333 gives a thumbnail height of 66.6, rounded to 67. 150 x 100 is under
    // both caps and is not enlarged.
    const std::vector<Case> cases{
        {{1600, 1600}, {1024, 1024}, {200, 200}}, {{1600, 1200}, {1024, 768}, {200, 150}},
        {{1000, 333}, {1000, 333}, {200, 67}},    {{150, 100}, {150, 100}, {150, 100}},
        {{4000, 3000}, {1024, 768}, {200, 150}},
    };
    for (const auto& c : cases) {
        const auto photo = save(test::twoToneJpeg(c.input.width(), c.input.height()));
        ASSERT_TRUE(photo) << c.input.width();
        const auto mainPath = PhotoService::absolutePathFor(photo->filePath);
        const auto thumbPath = PhotoService::absolutePathFor(photo->thumbnailPath);
        // Both optionals are dereferenced below, so an unresolved path has to end the test here.
        ASSERT_TRUE(mainPath && thumbPath);
        EXPECT_EQ(sizeOf(*mainPath), c.main) << c.input.width();
        EXPECT_EQ(sizeOf(*thumbPath), c.thumb) << c.input.width();
        EXPECT_EQ(photo->width, c.main.width());
        EXPECT_EQ(photo->height, c.main.height());
        // The byte count covers the main file alone, without the thumbnail.
        EXPECT_EQ(photo->bytes, QFileInfo(*mainPath).size());
        EXPECT_EQ(QImageReader(*mainPath).format(), QByteArray("jpeg"));
    }
}

TEST_F(PhotoServiceTest, TheRowNamesTheFilesByItsIdAndTheTarget) {
    const auto photo = save(test::twoToneJpeg(300, 200), QStringLiteral("hive-7"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->targetId, QStringLiteral("hive-7"));
    EXPECT_EQ(photo->targetType, EntityType::planting);
    // The separators are the platform's own, so on Windows the row holds a backslash. Comparing
    // with a plain "photos/" string would fail there.
    EXPECT_EQ(photo->filePath,
              QDir::toNativeSeparators(QStringLiteral("photos/") + photo->id + QStringLiteral(".jpg")));
    EXPECT_EQ(photo->thumbnailPath,
              QDir::toNativeSeparators(QStringLiteral("photos/") + photo->id + QStringLiteral("_thumb.jpg")));
    EXPECT_EQ(photo->capturedAt, at(kNow));
    EXPECT_FALSE(photo->notes.has_value());
    EXPECT_FALSE(photo->latitude.has_value());
    // A lookup needs both id and type to match: the same id asked for as a hive finds nothing.
    EXPECT_EQ(PhotoService(db()).listFor(QStringLiteral("hive-7"), EntityType::planting).size(), 1u);
    EXPECT_TRUE(PhotoService(db()).listFor(QStringLiteral("hive-7"), EntityType::hive).empty());
}

TEST_F(PhotoServiceTest, ARecordsPhotosComeOldestFirstInSavingOrderWithinOneSecond) {
    const auto add = [this](const char* id, std::int64_t createdAt) {
        db().photos().insert(PhotosCompanion{.id = QString::fromLatin1(id),
                                             .targetType = EntityType::planting,
                                             .targetId = QStringLiteral("p1"),
                                             .filePath = QStringLiteral("photos/x.jpg"),
                                             .thumbnailPath = QStringLiteral("photos/x_thumb.jpg"),
                                             .createdAt = at(createdAt)});
    };
    // "z" and "a" share a second and "z" is inserted first, so a tie broken by id would give "a"
    // before "z" and fail. "m" is a minute older and leads although it is inserted last.
    add("z", kNow);
    add("a", kNow);
    add("m", kNow - 60);
    QStringList ids;
    for (const Photo& photo : PhotoService(db()).listFor(QStringLiteral("p1"), EntityType::planting))
        ids << photo.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("m"), QStringLiteral("z"), QStringLiteral("a")}));
}

TEST_F(PhotoServiceTest, APortraitShotIsStoredUpright) {
    // Stored 300 x 200 with the tag "turn 90° clockwise": upright it is 200 x 300, red on top.
    const auto photo = save(test::withExifOrientation(test::twoToneJpeg(300, 200), 6));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 200);
    EXPECT_EQ(photo->height, 300);
    QImageReader reader(*PhotoService::absolutePathFor(photo->filePath));
    reader.setAutoTransform(false); // what is stored, not what a viewer would turn
    const QImage stored = reader.read();
    ASSERT_EQ(stored.size(), QSize(200, 300));
    // Samples are taken near the top and bottom of the middle column, away from the colour border.
    // The checks use a threshold because JPEG does not keep exact colours.
    EXPECT_GT(stored.pixelColor(100, 30).red(), 200);
    EXPECT_GT(stored.pixelColor(100, 270).blue(), 200);
    // The thumbnail is scaled from the upright picture: 200 * 200 / 300 = 133.3, stored as 133
    // wide.
    EXPECT_EQ(sizeOf(*PhotoService::absolutePathFor(photo->thumbnailPath)), QSize(133, 200));
}

TEST_F(PhotoServiceTest, AFileThatIsNoImageStoresNothing) {
    // Unreadable input is reported by an empty result, not by an exception.
    EXPECT_FALSE(save(QByteArray("not an image at all")));
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 0);
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(PhotoServiceTest, AFailedInsertLeavesNoFileBehind) {
    // The picture is valid and only the insert is refused, so any file written for it has to be
    // removed again.
    db().execute(QStringLiteral(
        "CREATE TRIGGER refuse_photos BEFORE INSERT ON photos BEGIN SELECT RAISE(ABORT, 'full'); END"));
    EXPECT_FALSE(save(test::twoToneJpeg(300, 200)));
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 0);
    EXPECT_TRUE(photoFiles().isEmpty());
}

TEST_F(PhotoServiceTest, DeletingRemovesFilesAndRowAndLeavesATombstone) {
    const auto photo = save(test::twoToneJpeg(300, 200));
    const auto other = save(test::twoToneJpeg(300, 200), QStringLiteral("p2"));
    ASSERT_TRUE(photo && other);
    PhotoService(db()).deletePhoto(*photo);
    // The row is replaced by a deleted_rows entry holding its table name and id, and a photo of
    // another target keeps its row and files.
    EXPECT_EQ(countWhere(QStringLiteral("photos"), QStringLiteral("id = ?"), {photo->id}), 0);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"),
                         QStringLiteral("entity_table = 'photos' AND row_id = ?"), {photo->id}),
              1);
    EXPECT_FALSE(QFile::exists(inDocuments(photo->filePath)));
    EXPECT_FALSE(QFile::exists(inDocuments(photo->thumbnailPath)));
    EXPECT_EQ(photoFiles().size(), 2); // the other photo's two files
}

TEST_F(PhotoServiceTest, DeletingAPhotoWhoseFilesAreGoneStillRemovesTheRow) {
    const auto photo = save(test::twoToneJpeg(300, 200));
    ASSERT_TRUE(photo);
    // Both files vanish before the delete. Missing files must not stop it, or the row could never
    // be removed.
    QFile::remove(inDocuments(photo->filePath));
    QFile::remove(inDocuments(photo->thumbnailPath));
    PhotoService(db()).deletePhoto(*photo);
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 0);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"), QStringLiteral("row_id = ?"), {photo->id}), 1);
}

TEST_F(PhotoServiceTest, AFailedDeleteKeepsTheFilesItsRowNames) {
    const auto photo = save(test::twoToneJpeg(300, 200));
    ASSERT_TRUE(photo);
    // The trigger makes the row delete fail. Files cannot be rolled back as a row can, so they may
    // go only once the delete has succeeded, and no tombstone may remain for a row that still
    // exists.
    db().execute(QStringLiteral(
        "CREATE TRIGGER keep_photos BEFORE DELETE ON photos BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_ANY_THROW(PhotoService(db()).deletePhoto(*photo));
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 1);
    EXPECT_TRUE(QFile::exists(inDocuments(photo->filePath)));
    EXPECT_TRUE(QFile::exists(inDocuments(photo->thumbnailPath)));
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows")), 0);
}

TEST_F(PhotoServiceTest, DeleteAllForCountsAndTombstonesEachPhoto) {
    // A target without photos gives a count of 0 and writes no tombstone.
    EXPECT_EQ(PhotoService(db()).deleteAllFor(QStringLiteral("p1"), EntityType::planting), 0);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows")), 0);
    ASSERT_TRUE(save(test::twoToneJpeg(300, 200)));
    ASSERT_TRUE(save(test::twoToneJpeg(200, 300)));
    ASSERT_TRUE(save(test::twoToneJpeg(200, 300), QStringLiteral("p2")));
    EXPECT_EQ(PhotoService(db()).deleteAllFor(QStringLiteral("p1"), EntityType::planting), 2);
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 1);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"), QStringLiteral("entity_table = 'photos'")), 2);
    // What is left is the main image and thumbnail of "p2".
    EXPECT_EQ(photoFiles().size(), 2);
}

TEST_F(PhotoServiceTest, RowPathsAreUsedOnlyInsideThePhotosFolder) {
    const auto photo = save(test::twoToneJpeg(300, 200));
    ASSERT_TRUE(photo);
    const QString id = photo->id;
    // This file really exists, so the paths leading to it are refused for where they point and not
    // because nothing is there.
    const QString outside = inDocuments(QStringLiteral("garden-notes.jpg"));
    ASSERT_TRUE(test::writeFile(outside, "secret"));
    // The link's name has the same form as a stored photo's, so the name alone cannot decide; its
    // target has to be looked at.
    const QString linkId = QStringLiteral("0b6f1d2e-1111-4222-8333-444455556666");
    ASSERT_TRUE(
        QFile::link(outside, QDir(PhotoService::photosDir()).filePath(linkId + QStringLiteral(".jpg"))));
    struct Case {
        QString path;
        bool resolves;
    };
    // A path resolves when it names an existing photo file directly in the photos folder. Either
    // slash is accepted, since a row may have been written on another platform. Parent steps,
    // absolute paths, subfolders and other file names give nothing.
    const std::vector<Case> cases{
        {QStringLiteral("photos/") + id + QStringLiteral(".jpg"), true},
        {QStringLiteral("photos\\") + id + QStringLiteral("_thumb.jpg"), true},
        {QStringLiteral("photos/0b6f1d2e-0000-4000-8000-000000000000.jpg"), false}, // missing
        {QStringLiteral("photos/../garden-notes.jpg"), false},
        {QStringLiteral("../garden-notes.jpg"), false},
        {outside, false},
        {QStringLiteral("photos/sub/") + id + QStringLiteral(".jpg"), false},
        {QStringLiteral("photos/notes.txt"), false},
        {QStringLiteral("photos/") + linkId + QStringLiteral(".jpg"), false}, // a link that leads out
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoService::absolutePathFor(c.path).has_value(), c.resolves) << c.path.toStdString();
}

TEST_F(PhotoServiceTest, ARowNamingAnotherPhotosFileDoesNotDeleteIt) {
    const auto victim = save(test::twoToneJpeg(300, 200));
    ASSERT_TRUE(victim);
    // A row that arrived from a peer with the paths of another photo, or of a file outside.
    Photo forged = *victim;
    // The new id no longer matches the file name in filePath, which is still the victim's.
    // Deleting by path alone would remove the victim's picture.
    forged.id = QStringLiteral("6a1e7c2d-9999-4aaa-8bbb-cccccccccccc");
    forged.thumbnailPath = QStringLiteral("../garden.sqlite");
    db().photos().insert(forged.toCompanion());
    PhotoService(db()).deletePhoto(forged);
    EXPECT_TRUE(QFile::exists(inDocuments(victim->filePath)));
    EXPECT_TRUE(QFile::exists(temp().path()));
    // The forged row itself does go; the one remaining is the victim's.
    EXPECT_EQ(countWhere(QStringLiteral("photos")), 1);
}

} // namespace
} // namespace vd
