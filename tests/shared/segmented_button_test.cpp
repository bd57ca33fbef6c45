#include "shared/segmented_button.h"

#include "shared/theme.h"

#include <QImage>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
}

// The row's outer corners are round and one border stands between two segments, whichever way the
// row reads; the leading segment sits at the reading edge.
TEST(SegmentedButtonTest, TheOuterCornersAreRoundAndTheJoinIsOneLineInEitherDirection) {
    for (const GardenTheme* theme : {&gardenLightTheme(), &gardenDarkTheme()}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(std::string(theme->scheme.dark ? "dark " : "light ") +
                         (direction == Qt::RightToLeft ? "right to left" : "left to right"));
            QWidget host;
            host.setStyleSheet(theme->styleSheet);
            host.setLayoutDirection(direction);
            auto* column = new QVBoxLayout(&host);
            column->setContentsMargins(0, 0, 0, 0);
            auto* row = new SegmentedButton(
                {{QString(), {}, QStringLiteral("first")}, {QString(), {}, QStringLiteral("second")}}, &host);
            row->segment(0)->setFixedWidth(60);
            row->segment(1)->setFixedWidth(60);
            row->setCurrent(1);
            column->addWidget(row, 0, Qt::AlignLeft | Qt::AlignTop);
            host.resize(200, 60);
            host.ensurePolished();
            column->activate();
            const QImage picture = row->grab().toImage();
            const QColor outline = theme->scheme.outline;
            const int h = picture.height();
            const int w = picture.width();
            ASSERT_EQ(w, 120);
            // The corners are cut off by the rounding; the straight edges are the outline.
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
                EXPECT_FALSE(near(picture.pixelColor(corner), outline)) << corner.x() << "," << corner.y();
            EXPECT_TRUE(near(picture.pixelColor(30, 0), outline));
            EXPECT_TRUE(near(picture.pixelColor(w - 30, h - 1), outline));
            int lines = 0;
            for (int x = 1; x < w - 1; ++x)
                lines += near(picture.pixelColor(x, h / 2), outline) ? 1 : 0;
            EXPECT_EQ(lines, 1) << "one border between the segments";
            // The chosen second segment is the one away from the reading edge.
            const int chosenX = direction == Qt::RightToLeft ? 20 : w - 20;
            EXPECT_TRUE(near(picture.pixelColor(chosenX, h / 2), theme->scheme.secondaryContainer));
            EXPECT_FALSE(near(picture.pixelColor(w - chosenX, h / 2), theme->scheme.secondaryContainer));
        }
    }
}

} // namespace
} // namespace vd
