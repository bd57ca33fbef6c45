#pragma once

#include "platform/file_picker.h"

namespace vd {

// The desktop's save and folder dialogs.
class FileDialogFilePicker : public FilePicker {
public:
    std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                        const QString& proposedPath) override;
    std::optional<QString> pickFolder(QWidget* parent, const QString& title, const QString& start) override;
    std::optional<QString> pickOpenFile(QWidget* parent, const QString& title,
                                        const QStringList& extensions) override;

    // The registered picker (tests register theirs), else the desktop's.
    static FilePicker& current();
};

} // namespace vd
