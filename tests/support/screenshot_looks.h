#pragma once

// What the picture suites share: the four looks of every view, the folder they write to, and
// the loop that puts the window in each look of the language in use and takes the picture.
#include "l10n/localization_scope.h"
#include "shared/theme.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QProxyStyle>
#include <QString>
#include <QWidget>
#include <functional>

namespace vd::test {

struct ScreenshotLook {
    const char* suffix;   // of the file name: "<view>-<suffix>.png"
    const char* language; // the interface language
    int width;
};
inline constexpr ScreenshotLook kScreenshotLooks[] = {
    {"wide", "en", 1280}, {"narrow", "en", 700}, {"ar-wide", "ar", 1280}, {"ar-narrow", "ar", 700}};

// A style whose standard palette is dark, so the theme picks its dark scheme.
class DarkDesktopStyle : public QProxyStyle {
public:
    DarkDesktopStyle()
        : QProxyStyle(QStringLiteral("Fusion")) {}
    QPalette standardPalette() const override {
        QPalette p = QProxyStyle::standardPalette();
        p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        return p;
    }
};

// The folder VD_SCREENSHOTS names, with the program's theme applied (the dark one when
// VD_SCREENSHOTS_DARK is set too); empty when it is not set (the suite then skips).
inline QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("VD_SCREENSHOTS");
    if (folder.isEmpty())
        return folder;
    if (qEnvironmentVariableIsSet("VD_SCREENSHOTS_DARK") && !dynamic_cast<DarkDesktopStyle*>(qApp->style()))
        qApp->setStyle(new DarkDesktopStyle);
    applyGardenTheme(*qApp);
    return folder;
}

// One suite's looks: its window (and navigator), the language in use and how the screens settle
// after a resize.
struct ScreenshotLooks {
    QString folder;
    QWidget* window = nullptr;
    QWidget* navigator = nullptr;
    std::function<void()> settle = [] {};
    QString language = QStringLiteral("en");

    // `take` once per look of the language, the window at the look's width and 800 high and
    // settled; it gets the picture's path without ".png" ("<folder>/<name>-<suffix>").
    void each(const QString& name, const std::function<void(const QString& path)>& take) const {
        for (const ScreenshotLook& look : kScreenshotLooks) {
            if (language != QLatin1String(look.language))
                continue;
            window->resize(look.width, 800);
            if (navigator)
                navigator->resize(look.width, 800);
            settle();
            QApplication::processEvents();
            take(QDir(folder).filePath(name + u'-' + QString::fromLatin1(look.suffix)));
        }
    }
    // The widget as it shows in each look: "<name>-<suffix>.png".
    void shoot(QWidget* widget, const QString& name) const {
        each(name, [widget](const QString& path) { widget->grab().save(path + QStringLiteral(".png")); });
    }
    // A picture taken once, in the window's current look: "<name>.png".
    QString file(const QString& name) const { return QDir(folder).filePath(name + QStringLiteral(".png")); }
    // Arabic, right to left, from here on.
    void inArabic() {
        language = QStringLiteral("ar");
        LocalizationScope::install(language);
        window->setLayoutDirection(Qt::RightToLeft);
    }
};

} // namespace vd::test
