#include "shared/segmented_button.h"

#include "shared/theme.h"

#include <QCoreApplication>
#include <QImage>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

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

// A row made a part at a time, its first part already shown, looks as the row made whole, whichever
// way it reads; a segment added later is chosen by its place in the whole row.
TEST(SegmentedButtonTest, ARowMadeAPartAtATimeIsTheRowMadeWhole) {
    const auto segments = [](int from, int end) {
        std::vector<SegmentedButton::Segment> out;
        for (int i = from; i < end; ++i)
            out.push_back({QStringLiteral("S%1").arg(i), {}, QStringLiteral("s%1").arg(i)});
        return out;
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        const auto hosted = [&](SegmentedButton* row) {
            auto host = std::make_unique<QWidget>();
            host->setStyleSheet(gardenLightTheme().styleSheet);
            host->setLayoutDirection(direction);
            row->setParent(host.get());
            row->setCurrent(1);
            host->resize(400, 60);
            host->show();
            row->adjustSize();
            return host;
        };
        auto* whole = new SegmentedButton(segments(0, 5));
        const auto wholeHost = hosted(whole);
        auto* parts = new SegmentedButton(segments(0, 3));
        const auto partsHost = hosted(parts);
        parts->grab();
        parts->append(segments(3, 5));
        // Shown as the event loop goes on, as a layout shows what it takes into a shown widget.
        QCoreApplication::processEvents();
        parts->adjustSize();
        ASSERT_EQ(parts->count(), 5);
        EXPECT_EQ(parts->grab().toImage(), whole->grab().toImage());
        int chosen = -1;
        QObject::connect(parts, &SegmentedButton::chosen, [&](int index) { chosen = index; });
        parts->segment(4)->click();
        EXPECT_EQ(chosen, 4);
    }
}

} // namespace
} // namespace vd
