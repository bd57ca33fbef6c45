/*
 * Draws a strip cell from the model's thumbnail role: a valid image is scaled and cropped to the
 * rounded square, an invalid variant gives the placeholder, and a focused cell gets an outline on
 * top. The cell size is fixed, whatever the image measures.
 */
#include "shared/photos/photo_thumb_delegate.h"

#include "shared/icons.h"
#include "shared/photos/photo_strip_model.h"
#include "shared/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vd {

void PhotoThumbDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QRectF square(option.rect.topLeft(), QSizeF(kSide, kSide));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(square, kRadius, kRadius);
    painter->setClipPath(clip);
    const QVariant thumb = index.data(PhotoStripModel::ThumbnailRole);
    if (thumb.isValid()) {
        const QImage image = thumb.value<QImage>();
        // Cover: the shorter side fills the square, the longer one is cut evenly.
        const double scale = std::max(square.width() / image.width(), square.height() / image.height());
        // A 120 x 90 image gets the scale max(0.75, 1) = 1, so it starts 15 px left of the square
        // and the clip cuts 15 px from either side.
        const QSizeF drawn(image.width() * scale, image.height() * scale);
        const QRectF target(square.center().x() - drawn.width() / 2, square.center().y() - drawn.height() / 2,
                            drawn.width(), drawn.height());
        painter->drawImage(target, image);
    } else {
        painter->fillRect(square, QColor(0, 0, 0, 31)); // 12 % black
        // Rendered at the device's pixel ratio to stay sharp on dense screens; the offsets of 12
        // centre the 24 px mark.
        const QPixmap mark = Icons::pixmap(QStringLiteral("broken_image"), 24, activeColorScheme().outline,
                                           painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
        painter->drawPixmap(QPointF(square.center().x() - 12, square.center().y() - 12), mark);
    }
    if (option.state & QStyle::State_HasFocus) {
        // The clip would trim the outline at its corners. The 2 px pen straddles its path, so the
        // inset of 1 keeps the stroke inside the cell.
        painter->setClipping(false);
        painter->setPen(QPen(activeColorScheme().primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(square.adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
    painter->restore();
}

QSize PhotoThumbDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {kSide, kSide};
}

} // namespace vd
