#include "shared/clamped_label.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace vd {

TEST(ClampedLabelTest, ALongHeadlineEndsAfterItsLastLineWithAnEllipsis) {
    const QString headline = QStringLiteral(
        "Frost Advisory issued December 16 at 3:12AM by the national weather service for the valley floor "
        "and the foothills below two thousand feet, until 9AM");
    struct Case {
        const char* what;
        QString text;
        int width;
        bool clamped;
    } cases[] = {
        {"three lines at 300 px", headline, 300, true},
        {"one short line", QStringLiteral("Frost tonight"), 300, false},
        {"wide enough for all of it", headline, 2000, false},
    };
    for (const auto& c : cases) {
        ClampedLabel label(2, c.text);
        label.resize(c.width, 200);
        label.show(); // the label fits its text as it is laid out
        const int line = label.fontMetrics().lineSpacing();
        EXPECT_EQ(label.isClamped(), c.clamped) << c.what;
        EXPECT_LE(label.heightForWidth(c.width), 2 * line) << c.what << ": never more than two lines tall";
        if (c.clamped) {
            EXPECT_TRUE(label.text().endsWith(QChar(0x2026))) << c.what;
            EXPECT_TRUE(c.text.startsWith(label.text().chopped(1).section(u' ', 0, 3))) << c.what;
            EXPECT_EQ(label.toolTip(), c.text) << c.what << ": the whole text on hover";
        } else {
            EXPECT_EQ(label.text(), c.text) << c.what;
            EXPECT_TRUE(label.toolTip().isEmpty()) << c.what;
        }
    }
}

} // namespace vd
