#include "file_dialog_pickers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

namespace {
std::optional<QString> pickedPath(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// The pictures folder when it exists, else the home folder: a missing folder given to the dialog
// shows its name typed in the file-name field.
QString pictureStartFolder() {
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}
} // namespace

std::optional<QString> FileDialogPickers::pickSaveFile(QWidget* parent, const QString& title,
                                                       const QString& proposedPath) {
    // Any file type; the dialog asks before it replaces a file.
    return pickedPath(QFileDialog::getSaveFileName(parent, title, proposedPath));
}

std::optional<QString> FileDialogPickers::pickFolder(QWidget* parent, const QString& title,
                                                     const QString& start) {
    return pickedPath(QFileDialog::getExistingDirectory(parent, title, start));
}

std::optional<QString> FileDialogPickers::pickOpenFile(QWidget* parent, const QString& title,
                                                       const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return pickedPath(QFileDialog::getOpenFileName(parent, title, QString(), patterns.join(u' ')));
}

std::optional<QString> FileDialogPickers::pickImage(QWidget* parent, Source source) {
    if (source == Source::camera)
        throw vd::ImageSourceUnavailable("No camera is available on this computer.");
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = QStringLiteral("Images (") + patterns.join(u' ') + u')';
    return pickedPath(
        QFileDialog::getOpenFileName(parent, QStringLiteral("Pick a photo"), pictureStartFolder(), filter));
}
