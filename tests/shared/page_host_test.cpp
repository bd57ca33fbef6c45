#include "shared/page_host.h"

#include "shared/navigator.h"
#include "shared/page.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vd {
namespace {

class RecordingHost : public QWidget, public PageHost {
public:
    void pushPage(Page* page) override { pushed.emplace_back(page); }
    std::vector<std::unique_ptr<Page>> pushed;
};

TEST(PageHostTest, AWidgetFindsTheNearestHostAroundItWithinItsWindow) {
    RecordingHost outer;
    auto* inner = new RecordingHost;
    inner->setParent(&outer);
    auto* inInner = new QWidget(inner);
    auto* inOuter = new QWidget(&outer);
    EXPECT_EQ(PageHost::around(inInner), inner);
    EXPECT_EQ(PageHost::around(inOuter), &outer);
    EXPECT_EQ(PageHost::around(&outer), &outer);

    // A separate window inside a host opens its pages itself.
    auto* dialog = new QWidget(inOuter, Qt::Window);
    EXPECT_EQ(PageHost::around(new QWidget(dialog)), nullptr);

    QWidget alone;
    EXPECT_EQ(PageHost::around(&alone), nullptr);
    EXPECT_EQ(PageHost::around(nullptr), nullptr);
}

} // namespace
} // namespace vd
