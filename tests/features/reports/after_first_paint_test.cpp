#include "features/reports/after_first_paint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace vd {
namespace {

// Work that keeps the window this long, and what it did in order.
struct Worked {
    std::vector<int> done;
    std::function<void()> taking(int id, int ms) {
        return [this, id, ms] {
            QThread::msleep(ms);
            done.push_back(id);
        };
    }
};

class AfterFirstPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_page.resize(200, 100);
        m_page.show();
        m_later.watch(&m_page);
    }
    // One turn of the event loop, the page painted first.
    void paintAndTurn() {
        m_page.repaint();
        QCoreApplication::processEvents();
    }
    QWidget m_page;
    AfterFirstPaint m_later;
};

// What waits after the first paint runs a few milliseconds a turn, in its order, so the window
// answers in between; a caller needing it all has it at once.
TEST_F(AfterFirstPaintTest, WorkAfterThePaintRunsASliceATurnInOrder) {
    Worked worked;
    for (int i = 0; i < 6; ++i)
        m_later.add(worked.taking(i, 3));
    QCoreApplication::processEvents();
    EXPECT_TRUE(worked.done.empty()) << "nothing before the paint";
    paintAndTurn();
    ASSERT_FALSE(worked.done.empty());
    EXPECT_LT(worked.done.size(), 6u) << "all of it in one turn";
    QElapsedTimer clock;
    clock.start();
    while (worked.done.size() < 6 && clock.elapsed() < 5'000)
        QCoreApplication::processEvents();
    EXPECT_EQ(worked.done, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    Worked atOnce;
    for (int i = 0; i < 4; ++i)
        m_later.add(atOnce.taking(i, 3));
    m_later.finish();
    EXPECT_EQ(atOnce.done, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(m_later.empty());
}

// A page built again in the middle of a slice drops what its old page had waiting; its own work
// follows the next paint.
TEST_F(AfterFirstPaintTest, APageBuiltAgainDropsTheOldPagesWork) {
    Worked worked;
    m_later.add(worked.taking(0, 0));
    m_later.add([&] {
        worked.done.push_back(1);
        m_later.clear();
        m_later.add(worked.taking(10, 0));
    });
    m_later.add(worked.taking(2, 0));
    paintAndTurn();
    QCoreApplication::processEvents();
    EXPECT_EQ(worked.done, (std::vector<int>{0, 1}));
    paintAndTurn();
    EXPECT_EQ(worked.done, (std::vector<int>{0, 1, 10}));
}

} // namespace
} // namespace vd
