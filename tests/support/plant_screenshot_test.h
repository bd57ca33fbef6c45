#pragma once

// A plant screen test that takes pictures: skipped unless VD_SCREENSHOTS names a folder, its
// looks drive the fixture's window and settle the way the fixture does. A suite's own SetUp calls
// this one first and returns when the test is skipped.
#include "support/plant_screen_fixture.h"
#include "support/screenshot_looks.h"

namespace vd::test {

class PlantScreenshotTest : public PlantScreenTest {
protected:
    void SetUp() override {
        looks.folder = screenshotFolder();
        if (looks.folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        PlantScreenTest::SetUp();
        looks.window = &window;
        looks.navigator = navigator;
        looks.settle = [this] { pump(); };
    }

    ScreenshotLooks looks;
};

} // namespace vd::test
