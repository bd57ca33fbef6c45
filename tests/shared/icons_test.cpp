/*
 * Renders icons by name and counts their solid pixels to tell a real glyph from fallback text;
 * both tests first require the icon font to be available.
 */
#include "shared/icons.h"

#include <QImage>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Pixels with an alpha of 128 or less, such as faint antialiased edges, are not counted.
int inkedPixels(const QPixmap& pm) {
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 128;
    return n;
}

TEST(Icons, NamesDrawTheirOwnGlyphs) {
    ASSERT_TRUE(Icons::available()) << "the Material Design icon font is not installed";
    const QPixmap home = Icons::pixmap(QStringLiteral("home"), 48, Qt::black, 1.0);
    const QPixmap eco = Icons::pixmap(QStringLiteral("eco"), 48, Qt::black, 1.0);
    EXPECT_EQ(home.size(), QSize(48, 48));
    // A glyph fills a good part of its square; four letters of fallback text would not.
    EXPECT_GT(inkedPixels(home), 48 * 48 / 10);
    // 48 * 48 / 10 is 230 in integer arithmetic, so more than 230 of the 2304 pixels must be
    // solid.
    EXPECT_GT(inkedPixels(eco), 48 * 48 / 10);
    EXPECT_NE(home.toImage(), eco.toImage());
}

TEST(Icons, AnUnknownNameDrawsNoGlyph) {
    ASSERT_TRUE(Icons::available());
    EXPECT_LT(inkedPixels(Icons::pixmap(QStringLiteral("no_such_icon_name"), 48, Qt::black, 1.0)),
              48 * 48 / 10);
}

} // namespace
} // namespace vd
