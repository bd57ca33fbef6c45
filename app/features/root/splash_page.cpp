#include "features/root/splash_page.h"

#include "shared/brand_image.h"
#include "shared/progress_ring.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vd {

SplashPage::SplashPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_StyledBackground);
    // The brand's cream in either theme, so not a theme role.
    setStyleSheet(
        QStringLiteral("QWidget#Splash { background: %1; }").arg(QColor::fromRgba(kCreamColor).name()));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("splashImage"));
    m_image->setAlignment(Qt::AlignCenter);
    const QPixmap image = BrandImage::pixmap(kBrandImageWidth, {}, devicePixelRatioF());
    if (!image.isNull()) {
        m_image->setPixmap(image);
        layout->addWidget(m_image);
        layout->addSpacing(spacing::l);
    } else {
        m_image->hide();
    }

    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("splashName"));
    name->setTextFormat(Qt::RichText);
    name->setText(
        QStringLiteral("<span style=\"font-size:30pt; font-weight:700; color:%1\">Verda</span>"
                       "<span style=\"font-size:30pt; font-weight:700; color:%2\">mira</span>")
            .arg(QColor::fromRgba(kBrandDarkColor).name(), QColor::fromRgba(kBrandAccentColor).name()));
    name->setAlignment(Qt::AlignCenter);
    // The product name reads the same in every language.
    name->setLayoutDirection(Qt::LeftToRight);
    layout->addWidget(name);
    layout->addSpacing(spacing::xl);
    auto* ring = new ProgressRing(this, 28, 3);
    ring->setObjectName(QStringLiteral("splashProgress"));
    layout->addWidget(ring, 0, Qt::AlignHCenter);
    layout->addStretch();
}

bool SplashPage::showsBrandImage() const {
    return !m_image->isHidden();
}

} // namespace vd
