#pragma once

#include "platform/image_picker.h"
#include "platform/platform.h"

#include <QStringList>
#include <memory>

namespace vd::test {

// Answers every pick with `next` (nothing: the user cancelled) and records what was asked.
class FakeImagePicker : public ImagePicker {
public:
    bool hasSource(Source source) const override { return source == Source::gallery || camera; }
    std::optional<QString> pickImage(QWidget*, Source source) override {
        asked << (source == Source::camera ? QStringLiteral("camera") : QStringLiteral("gallery"));
        if (source == Source::camera && !camera)
            throw ImageSourceUnavailable("No camera is available on this computer.");
        return next;
    }
    std::optional<QString> next;
    bool camera = false;
    QStringList asked;
};

} // namespace vd::test
