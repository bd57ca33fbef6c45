#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

class QWidget;

namespace vd {

// Thrown for a picker source the platform does not have (a camera on most desktops).
class ImageSourceUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lets the user pick one image: from their pictures, or from a camera where there is one.
class ImagePicker {
public:
    static constexpr const char* kChannel = "verdamira/image_picker";
    enum class Source { gallery, camera };
    virtual ~ImagePicker() = default;
    virtual bool hasSource(Source source) const = 0;
    // The picked file, or nothing when the user cancelled. Throws ImageSourceUnavailable for a
    // source that hasSource() denies.
    virtual std::optional<QString> pickImage(QWidget* parent, Source source) = 0;
};

} // namespace vd
