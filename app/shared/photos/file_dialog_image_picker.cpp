#include "shared/photos/file_dialog_image_picker.h"

#include "platform/platform.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace vd {

std::optional<QString> FileDialogImagePicker::pickImage(QWidget* parent, Source source) {
    if (source == Source::camera)
        throw ImageSourceUnavailable("No camera is available on this computer.");
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = QStringLiteral("Images (") + patterns.join(u' ') + u')';
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Pick a photo"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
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
