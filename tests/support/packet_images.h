#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <utility>
#include <vector>

namespace vd::test {

// The front of a seed packet as a camera might see it straight on: a brand, the crop in large
// type, the variety under it and the maturity line, in DejaVu Sans (fonts-dejavu-core), black on
// cream. `scale` multiplies every size (1: 800 × 600).
inline QImage packetFrontImage(double scale = 1.0) {
    QImage image(static_cast<int>(800 * scale), static_cast<int>(600 * scale), QImage::Format_RGB32);
    image.fill(QColor(0xfa, 0xf3, 0xe0));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    const std::vector<std::pair<QString, int>> lines{{QStringLiteral("Hilltop Seed Company"), 26},
                                                     {QStringLiteral("Tomato"), 96},
                                                     {QStringLiteral("Roma"), 56},
                                                     {QStringLiteral("Days to maturity: 80 days"), 30}};
    double top = 40;
    for (const auto& [text, pixels] : lines) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(pixels * scale));
        font.setBold(pixels > 50);
        p.setFont(font);
        const double baseline = top + pixels;
        p.drawText(QPointF(60 * scale, baseline * scale), text);
        top = baseline + pixels * 0.4 + 24;
    }
    p.end();
    return image;
}

} // namespace vd::test
