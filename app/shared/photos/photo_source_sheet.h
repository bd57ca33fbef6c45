#pragma once

// The add sheet of the photo gallery: "Take photo" or "Pick from gallery". A source the picker
// lacks (a camera on the desktop) is shown disabled with the reason.

#include "platform/image_picker.h"

#include <QWidget>
#include <optional>

class QPushButton;

namespace vd {

class PhotoSourceSheet : public QWidget {
    Q_OBJECT
public:
    explicit PhotoSourceSheet(const ImagePicker& picker, QWidget* parent = nullptr);
    QPushButton* cameraRow() const { return m_camera; }
    QPushButton* galleryRow() const { return m_gallery; }

Q_SIGNALS:
    void chosen(vd::ImagePicker::Source source);

private:
    QPushButton* m_camera;
    QPushButton* m_gallery;
};

// Nothing when the sheet was closed without a choice.
std::optional<ImagePicker::Source> showPhotoSourceSheet(QWidget* context, const ImagePicker& picker);

} // namespace vd
