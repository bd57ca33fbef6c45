#include "shared/report_frame.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A widget that counts its paints.
class CountedPaints : public QWidget {
public:
    explicit CountedPaints(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(120);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A report's content comes in after its loading page has been painted: its scrolling column, what
// the column shows and the rows inside are painted once, whether the column fits or scrolls.
TEST(ReportStateViewTest, ContentComesInWithOnePaint) {
    for (const int rows : {1, 40}) {
        SCOPED_TRACE(rows);
        QWidget window;
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* column = nullptr;
        ReportStateView* states = makeReportStates(&window, column, QMargins(16, 12, 16, 24), 12);
        layout->addWidget(states);
        states->showLoading();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);

        std::vector<CountedPaints*> shown;
        for (int i = 0; i < rows; ++i) {
            shown.push_back(new CountedPaints(column->parentWidget()));
            column->addWidget(shown.back());
        }
        auto* label = new QLabel(QStringLiteral("A row"), column->parentWidget());
        column->insertWidget(0, label);
        states->showContent();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.front()->paints > 0; }));
        QTest::qWait(50);
        EXPECT_EQ(shown.front()->paints, 1);
    }
}

} // namespace
} // namespace vd
