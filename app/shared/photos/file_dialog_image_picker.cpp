#include "shared/photos/file_dialog_image_picker.h"
#include "l10n/app_localizations.h"

#include "platform/platform.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

namespace vd {

namespace {
// The pictures folder when it exists, else the home folder: a missing folder given to the dialog
// shows its name typed in the file-name field.
QString startFolder() {
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}
} // namespace

std::optional<QString> FileDialogImagePicker::pickImage(QWidget* parent, Source source) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (source == Source::camera)
        throw ImageSourceUnavailable(t.imagePickerNoCamera().toStdString());
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = t.imagePickerImagesJoin(patterns.join(u' '));
    const QString path =
        QFileDialog::getOpenFileName(parent, t.imagePickerPickPhoto(), startFolder(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

ImagePicker& FileDialogImagePicker::current() {
    static FileDialogImagePicker desktop;
    if (auto registered = Platform::get<ImagePicker>())
        return *registered;
    return desktop;
}

} // namespace vd
