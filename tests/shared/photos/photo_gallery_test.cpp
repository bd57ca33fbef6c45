#include "shared/photos/photo_gallery.h"

#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"
#include "platform/standard_folders.h"
#include "shared/navigator.h"
#include "shared/photos/full_screen_photo_page.h"
#include "shared/photos/photo_strip_model.h"
#include "shared/photos/photos_providers.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/snack_bar.h"
#include "support/fake_image_picker.h"
#include "support/fake_plugins.h"
#include "support/modal_driver.h"
#include "support/temp_database.h"
#include "support/test_images.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

class PhotoGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandardFolders::overrideDocuments(m_documents.path());
        m_platform.registry.add<ImagePicker>(m_picker);
        m_window.resize(800, 600);
        m_messenger = new SnackBarMessenger(&m_window);
        const QString path = m_db.path();
        m_scope = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    }
    void TearDown() override { StandardFolders::clearOverrides(); }
    PhotoGallery* gallery(const QString& target = QStringLiteral("hive-1")) {
        auto* g = new PhotoGallery(EntityType::hive, target, &m_window, m_scope.get());
        g->setMessenger(m_messenger);
        m_window.show();
        return g;
    }
    QString picked(int w, int h) {
        const QString path = m_pictures.filePath(QStringLiteral("p%1x%2.jpg").arg(w).arg(h));
        test::writeFile(path, test::twoToneJpeg(w, h));
        return path;
    }
    Photo savePhoto(int w) {
        return *PhotoService(m_db.db()).saveImageFile(picked(w, 100), QStringLiteral("hive-1"),
                                                      EntityType::hive);
    }
    static bool showsEmpty(PhotoGallery* g) {
        auto* empty = g->findChild<QLabel*>(QStringLiteral("photosEmptyText"));
        return empty && empty->isVisibleTo(g);
    }
    QString snackText() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }

    QTemporaryDir m_documents, m_pictures;
    test::FakePlatform m_platform;
    std::shared_ptr<test::FakeImagePicker> m_picker = std::make_shared<test::FakeImagePicker>();
    test::TempDatabase m_db;
    QWidget m_window;
    SnackBarMessenger* m_messenger = nullptr;
    std::unique_ptr<ProviderContainer> m_scope;
};

TEST_F(PhotoGalleryTest, ARecordWithoutPhotosShowsTheEmptyBox) {
    auto* g = gallery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsEmpty(g); }, 2000));
    EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("photosHeader"))->text(), QStringLiteral("Photos"));
    EXPECT_TRUE(g->findChild<QLabel*>(QStringLiteral("photosCount"))->isHidden());
    EXPECT_EQ(g->findChild<QPushButton*>(QStringLiteral("photosAdd"))->text(), QStringLiteral("Add"));
}

// A photo stored elsewhere reaches the same strip; the gallery's listening ends with it.
TEST_F(PhotoGalleryTest, TheStripFollowsTheTableInPlaceAndStopsListeningWhenItGoes) {
    auto* g = gallery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsEmpty(g); }, 2000));
    PhotoStripModel* model = g->model();
    QListView* strip = g->strip();
    savePhoto(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 1; }, 2000));
    EXPECT_EQ(g->model(), model);
    EXPECT_EQ(g->strip(), strip);
    EXPECT_TRUE(strip->isVisibleTo(g));
    const auto& provider = photosForTargetProvider({EntityType::hive, QStringLiteral("hive-1")});
    EXPECT_TRUE(m_scope->exists(provider));
    delete g;
    m_scope->flush();
    EXPECT_FALSE(m_scope->exists(provider));
    savePhoto(200); // reaches no gallery any more
    QTest::qWait(20);
}

TEST_F(PhotoGalleryTest, PhotosShowOldestFirstWithTheirCount) {
    const Photo first = savePhoto(300), second = savePhoto(400), third = savePhoto(500);
    savePhoto(200); // of another record below
    PhotoService(m_db.db()).saveImageFile(picked(120, 100), QStringLiteral("hive-2"), EntityType::hive);
    auto* g = gallery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 4; }, 2000));
    EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("photosCount"))->text(), QStringLiteral("4"));
    EXPECT_EQ(g->model()->photoAt(0).id, first.id);
    EXPECT_EQ(g->model()->photoAt(1).id, second.id);
    EXPECT_EQ(g->model()->photoAt(2).id, third.id);
    EXPECT_FALSE(g->model()->index(0).data(PhotoStripModel::MissingRole).toBool());
}

TEST_F(PhotoGalleryTest, DeletingTheOnlyPhotoBringsBackTheEmptyBox) {
    const Photo only = savePhoto(300);
    auto* g = gallery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 1; }, 2000));
    {
        test::ModalDriver cancel(
            [](QWidget* m) { qobject_cast<ConfirmDeleteDialog*>(m)->cancelButton()->click(); });
        g->confirmAndDelete(only);
    }
    test::processEvents();
    EXPECT_EQ(g->model()->rowCount(), 1);
    test::ModalDriver confirm(
        [](QWidget* m) { qobject_cast<ConfirmDeleteDialog*>(m)->deleteButton()->click(); });
    g->confirmAndDelete(only);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsEmpty(g); }, 2000));
    EXPECT_EQ(m_db.db().photos().count(), 0);
}

TEST_F(PhotoGalleryTest, AddingStoresThePickedFileAndSaysSo) {
    auto* g = gallery();
    QSignalSpy saved(g, &PhotoGallery::photoSaved);
    m_picker->next = picked(1600, 1200);
    g->addPhoto(ImagePicker::Source::gallery);
    EXPECT_EQ(snackText(), QStringLiteral("Saving photo…"));
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_TRUE(saved.front().front().toBool());
    EXPECT_EQ(snackText(), QStringLiteral("Photo saved"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 1; }, 2000));
}

TEST_F(PhotoGalleryTest, ACancelledPickStoresNothingAndSaysNothingMore) {
    auto* g = gallery();
    QSignalSpy saved(g, &PhotoGallery::photoSaved);
    m_picker->next = std::nullopt;
    g->addPhoto(ImagePicker::Source::gallery);
    QTest::qWait(50);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(snackText(), QStringLiteral("Saving photo…"));
    EXPECT_EQ(m_db.db().photos().count(), 0);
}

TEST_F(PhotoGalleryTest, NoCameraSaysSoAndAFileThatIsNoImageIsReported) {
    auto* g = gallery();
    g->addPhoto(ImagePicker::Source::camera);
    EXPECT_EQ(snackText(), QStringLiteral("No camera is available on this computer."));
    QSignalSpy saved(g, &PhotoGallery::photoSaved);
    m_picker->next = m_pictures.filePath(QStringLiteral("notes.txt"));
    test::writeFile(*m_picker->next, "hello");
    g->addPhoto(ImagePicker::Source::gallery);
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_FALSE(saved.front().front().toBool());
    EXPECT_EQ(snackText(), QStringLiteral("Couldn't save that photo."));
}

TEST_F(PhotoGalleryTest, TheFullScreenDeleteClosesThePageBeforeAsking) {
    const Photo only = savePhoto(300);
    Navigator navigator(&m_window);
    auto* record = new Page(QStringLiteral("Hive"));
    auto* g = new PhotoGallery(EntityType::hive, QStringLiteral("hive-1"), record, m_scope.get());
    record->setBody(g);
    navigator.push(record);
    m_window.show();
    g->openFullScreen(only);
    ASSERT_EQ(navigator.depth(), 2);
    auto* page = qobject_cast<FullScreenPhotoPage*>(navigator.top());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->imageView(), nullptr);
    int depthWhenAsked = -1;
    test::ModalDriver cancel([&](QWidget* m) {
        depthWhenAsked = navigator.depth();
        qobject_cast<ConfirmDeleteDialog*>(m)->cancelButton()->click();
    });
    page->findChild<QToolButton*>(QStringLiteral("photoDelete"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel.fired(); }, 3000));
    EXPECT_EQ(depthWhenAsked, 1);
    EXPECT_EQ(m_db.db().photos().count(), 1);
}

TEST_F(PhotoGalleryTest, AMissingFileShowsTheBrokenSquareAndTheMissingText) {
    const Photo only = savePhoto(300);
    QFile::remove(*PhotoService::absolutePathFor(only.thumbnailPath));
    QFile::remove(*PhotoService::absolutePathFor(only.filePath));
    auto* g = gallery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 1; }, 2000));
    EXPECT_TRUE(g->model()->index(0).data(PhotoStripModel::MissingRole).toBool());
    FullScreenPhotoPage page(only);
    EXPECT_EQ(page.imageView(), nullptr);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("photoMissing"))->text(),
              QStringLiteral("Photo file is missing."));
}

} // namespace
} // namespace vd
