#include "app.h"

#include "platform/plugin_registry.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace vd {

int App::start(const QStringList& arguments, PluginRegistry* registry) {
    Q_UNUSED(arguments);
    QWidget* window = registry ? registry->window() : nullptr;
    if (!window)
        return 1;
    // Placeholder root view until the start-up screens exist.
    auto* root = new QWidget(window);
    auto* layout = new QVBoxLayout(root);
    auto* title = new QLabel(QStringLiteral("Verdamira"), root);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2.5);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #4F7C3F;"));
    auto* subtitle = new QLabel(QStringLiteral("Garden, homestead and farm records"), root);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addStretch();
    if (auto* layoutHost = window->layout())
        layoutHost->addWidget(root);
    else
        root->setGeometry(window->rect());
    root->show();
    return 0;
}

} // namespace vd
