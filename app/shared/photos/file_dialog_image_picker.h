#pragma once

#include "platform/image_picker.h"

namespace vd {

// The desktop's picker: an open-file dialog on the pictures folder; no camera.
class FileDialogImagePicker : public ImagePicker {
public:
    bool hasSource(Source source) const override { return source == Source::gallery; }
    std::optional<QString> pickImage(QWidget* parent, Source source) override;

    // The registered picker, else this one.
    static ImagePicker& current();
};

} // namespace vd
