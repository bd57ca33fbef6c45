#include "shared/brand_image.h"

#include "platform/asset_folder.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace vd {

QPixmap BrandImage::pixmap(int logicalSize, const QColor& tint, qreal dpr) {
    if (dpr <= 0)
        dpr = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    QString file = AssetFolder::filePath(QString::fromLatin1(kAssetPath));
    // A build run from its own tree (tests, tools) reads the source copy.
    if (!QFile::exists(file))
        file = (vd::AssetFolder::sourceFolder() + QStringLiteral("/branding/emblem.svg"));
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QPixmap pm(QSize(logicalSize, logicalSize) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, logicalSize, logicalSize));
    if (tint.isValid()) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, logicalSize, logicalSize), tint);
    }
    return pm;
}

} // namespace vd
