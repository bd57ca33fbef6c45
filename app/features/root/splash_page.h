#pragma once

#include <QWidget>

class QLabel;

namespace vd {

// The splash page: cream background, the brand image, the name in two tones and a progress ring.
// No controls. Without a brand image file the image is left out, never drawn broken.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBrandImage = QStringLiteral("assets/branding/gnome.png");
    static constexpr int kBrandImageWidth = 132;

    explicit SplashPage(QWidget* parent = nullptr);
    bool showsBrandImage() const;

private:
    QLabel* m_image;
};

} // namespace vd
