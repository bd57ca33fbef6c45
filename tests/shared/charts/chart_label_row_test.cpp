#include "shared/charts/chart_label_row.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace vd {
namespace {

// The labels a row shows, laid out at `width`.
std::vector<QLabel*> laidOut(QWidget& row, int width) {
    row.resize(width, 20);
    row.show();
    QApplication::processEvents();
    std::vector<QLabel*> shown;
    for (QLabel* label : row.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            shown.push_back(label);
    std::sort(shown.begin(), shown.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    return shown;
}

// Every seventh of thirty narrow days labelled with a date wider than its column, as the egg
// report's thirty days are at 700 px, either way round: each date is whole, centred on its day
// but for the last, which keeps to the row's end.
TEST(ChartLabelRow, ADateWiderThanItsColumnIsWholeAndCentredOnIt) {
    QStringList labels;
    for (int i = 0; i < 30; ++i)
        labels << ((i - 1) % 7 == 0 ? QStringLiteral("10/%1").arg(20 + i) : QString());
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // As the Arabic interface sets it before any screen is built.
        QGuiApplication::setLayoutDirection(direction);
        auto row = std::unique_ptr<QWidget>(chartLabelRow(labels, Qt::gray, 9, nullptr));
        const int width = 600;
        const auto shown = laidOut(*row, width);
        ASSERT_EQ(shown.size(), 5u);
        const double column = width / 30.0;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            QLabel* label = shown[k];
            EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
                << label->text().toStdString();
            const int day = 1 + 7 * int(direction == Qt::LeftToRight ? k : shown.size() - 1 - k);
            if (day == 29) {
                // The last day is the row's last column: the date ends where the row does.
                EXPECT_EQ(direction == Qt::LeftToRight ? label->geometry().right() + 1 : label->x(),
                          direction == Qt::LeftToRight ? width : 0);
                const Qt::Alignment drawn =
                    QStyle::visualAlignment(label->layoutDirection(), label->alignment());
                EXPECT_TRUE(drawn & (direction == Qt::LeftToRight ? Qt::AlignRight : Qt::AlignLeft));
                continue;
            }
            const double centre =
                direction == Qt::LeftToRight ? (day + 0.5) * column : width - (day + 0.5) * column;
            EXPECT_NEAR(label->geometry().center().x() + 0.5, centre, 2.0) << label->text().toStdString();
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// A short label in the first or last column stays centred on it, as the months under a season's
// chart are.
TEST(ChartLabelRow, AShortLabelAtEitherEndStaysCentredOnItsColumn) {
    QStringList labels;
    for (int i = 0; i < 30; ++i)
        labels << (i == 0 || i == 29 ? QStringLiteral("J") : QString());
    auto row = std::unique_ptr<QWidget>(chartLabelRow(labels, Qt::gray, 9, nullptr));
    const int width = 600;
    const auto shown = laidOut(*row, width);
    ASSERT_EQ(shown.size(), 2u);
    const double column = width / 30.0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        QLabel* label = shown[k];
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        const QRect drawn =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(), QSize(textWidth, 1),
                                label->contentsRect().adjusted(label->indent(), 0, -label->indent(), 0));
        const double centre = k == 0 ? column / 2 : width - column / 2;
        EXPECT_NEAR(label->x() + drawn.center().x() + 0.5, centre, 2.0) << k;
    }
}

// A label in every column keeps one column each, as the months under a year's bars do.
TEST(ChartLabelRow, ALabelInEveryColumnKeepsItsOwnColumn) {
    const QStringList months = QStringLiteral("J F M A M J J A S O N D").split(u' ');
    auto row = std::unique_ptr<QWidget>(chartLabelRow(months, Qt::gray, 9, nullptr));
    const auto shown = laidOut(*row, 600);
    ASSERT_EQ(shown.size(), 12u);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k]->width(), 50);
        EXPECT_EQ(shown[k]->x(), 50 * int(k));
    }
}

} // namespace
} // namespace vd
