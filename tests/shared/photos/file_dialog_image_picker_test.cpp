#include "shared/photos/file_dialog_image_picker.h"

#include "support/modal_driver.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A home folder of the test's own, with no pictures folder in it until a case makes one.
class FileDialogImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral(".config")).toUtf8());
    }
    void TearDown() override {
        qputenv("HOME", m_home);
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    // The folder the dialog opens in and the file name it starts with; the dialog is then cancelled.
    std::pair<QString, QString> openedAt() {
        std::pair<QString, QString> seen;
        test::ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen.first = dialog->directory().absolutePath();
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                seen.second = name->text();
            dialog->reject();
        });
        FileDialogImagePicker picker;
        EXPECT_EQ(picker.pickImage(nullptr, ImagePicker::Source::gallery), std::nullopt);
        EXPECT_TRUE(driver.fired());
        return seen;
    }
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

TEST_F(FileDialogImagePickerTest, OpensInThePicturesFolderOrTheHomeFolderWithoutOne) {
    const auto [withoutPictures, typedName] = openedAt();
    EXPECT_EQ(withoutPictures, QDir(m_dir.path()).absolutePath());
    EXPECT_TRUE(typedName.isEmpty()) << typedName.toStdString();

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Pictures")));
    EXPECT_EQ(openedAt().first, QDir(m_dir.filePath(QStringLiteral("Pictures"))).absolutePath());
}

} // namespace
} // namespace vd
