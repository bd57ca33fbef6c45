#include "shared/file_dialog_file_picker.h"

#include "platform/platform.h"

#include <QFileDialog>

namespace vd {

std::optional<QString> FileDialogFilePicker::pickSaveFile(QWidget* parent, const QString& title,
                                                          const QString& proposedPath) {
    // Any file type; the dialog asks before it replaces a file.
    const QString path = QFileDialog::getSaveFileName(parent, title, proposedPath);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> FileDialogFilePicker::pickFolder(QWidget* parent, const QString& title,
                                                        const QString& start) {
    const QString path = QFileDialog::getExistingDirectory(parent, title, start);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> FileDialogFilePicker::pickOpenFile(QWidget* parent, const QString& title,
                                                          const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    const QString filter = patterns.isEmpty() ? QString() : patterns.join(u' ');
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FilePicker& FileDialogFilePicker::current() {
    static FileDialogFilePicker desktop;
    if (auto registered = Platform::get<FilePicker>())
        return *registered;
    return desktop;
}

} // namespace vd
