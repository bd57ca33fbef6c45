#include "platform/platform.h"

#include <atomic>

namespace vd {

namespace {
std::atomic<PluginRegistry*> g_registry{nullptr};
}

PluginRegistry* Platform::registry() {
    return g_registry.load();
}
void Platform::setRegistry(PluginRegistry* registry) {
    g_registry.store(registry);
}

} // namespace vd
