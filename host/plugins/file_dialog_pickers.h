#pragma once

#include "platform/file_picker.h"
#include "platform/image_picker.h"

// The desktop's file, folder and image pickers over QFileDialog. The desktop has no camera.
class FileDialogPickers : public vd::FilePicker, public vd::ImagePicker {
public:
    std::optional<QString> pickSaveFile(QWidget* parent, const QString& title,
                                        const QString& proposedPath) override;
    std::optional<QString> pickFolder(QWidget* parent, const QString& title, const QString& start) override;
    std::optional<QString> pickOpenFile(QWidget* parent, const QString& title,
                                        const QStringList& extensions) override;

    bool hasSource(Source source) const override { return source == Source::gallery; }
    std::optional<QString> pickImage(QWidget* parent, Source source) override;
};
