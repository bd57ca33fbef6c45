#pragma once

#include <QMainWindow>

namespace vd {
class PluginRegistry;
}

// The host's one window: "Verdamira" at (10, 10), 1280 x 800 logical pixels (Qt scales by the
// screen's DPI).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
};

// Registers the real platform plug-ins of this desktop.
void registerPlugins(vd::PluginRegistry& registry);
