#pragma once

// What the picture suites share: the four looks of every view and the folder they write to.
#include "shared/theme.h"

#include <QApplication>
#include <QString>

namespace vd::test {

struct ScreenshotLook {
    const char* suffix;   // of the file name: "<view>-<suffix>.png"
    const char* language; // the interface language
    int width;
};
inline constexpr ScreenshotLook kScreenshotLooks[] = {
    {"wide", "en", 1280}, {"narrow", "en", 700}, {"ar-wide", "ar", 1280}, {"ar-narrow", "ar", 700}};

// The folder VD_SCREENSHOTS names, with the program's theme applied; empty when it is not set
// (the suite then skips).
inline QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("VD_SCREENSHOTS");
    if (!folder.isEmpty())
        applyGardenTheme(*qApp);
    return folder;
}

} // namespace vd::test
