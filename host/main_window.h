#pragma once

#include "platform_plugins.h"

#include <QMainWindow>

namespace vd {
class PluginRegistry;
}

// The host's one window, "Verdamira": 1280 x 800 logical pixels (Qt scales by the screen's DPI),
// bounded by the screen's available area and centred in it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    // 1280 x 800 where that fits, centred in the screen's available area.
    void placeOnScreen();
};

// The real platform plug-ins of this desktop, in the order they are registered.
std::vector<HostPlugin> hostPlugins();
