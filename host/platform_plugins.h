#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vd {
class PluginRegistry;
}

// One platform plug-in of the host: its name and what registers it.
struct HostPlugin {
    QString name;
    std::function<void(vd::PluginRegistry&)> add;
};

// Registers the plug-ins in their order. One that cannot start (its construction throws) is left
// out and handed to `failed` with the reason; the program runs on and the feature that needs it
// finds no plug-in and says so. Returns the names registered, in order.
QStringList registerInOrder(vd::PluginRegistry& registry, const std::vector<HostPlugin>& plugins,
                            const std::function<void(const QString& name, const QString& reason)>& failed);
