#pragma once

#include <QWidget>

class QLabel;

namespace vd {

// The splash page: cream background, the brand emblem, the name in two tones and a progress ring.
// No controls. Without a readable emblem file the image is left out, never drawn broken.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBrandImageWidth = 132;

    explicit SplashPage(QWidget* parent = nullptr);
    bool showsBrandImage() const;

private:
    QLabel* m_image;
};

} // namespace vd
