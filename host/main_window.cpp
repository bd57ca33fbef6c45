#include "main_window.h"

#include "platform/plugin_registry.h"

#include <QVBoxLayout>

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("Verdamira"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);
    move(10, 10);
    resize(1280, 800);
}

void registerPlugins(vd::PluginRegistry& registry) { Q_UNUSED(registry); }
