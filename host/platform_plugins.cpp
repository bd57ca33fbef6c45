#include "platform_plugins.h"

#include "platform/plugin_registry.h"

#include <exception>

QStringList registerInOrder(vd::PluginRegistry& registry, const std::vector<HostPlugin>& plugins,
                            const std::function<void(const QString& name, const QString& reason)>& failed) {
    QStringList registered;
    for (const HostPlugin& plugin : plugins) {
        try {
            plugin.add(registry);
            registered << plugin.name;
        } catch (const std::exception& e) {
            if (failed)
                failed(plugin.name, QString::fromUtf8(e.what()));
        } catch (...) {
            if (failed)
                failed(plugin.name, QStringLiteral("unknown error"));
        }
    }
    return registered;
}
