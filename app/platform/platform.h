#pragma once

#include "platform/plugin_registry.h"

#include <memory>

namespace vd {

// The registry the host handed to the application; tests set one with fakes.
class Platform {
public:
    static PluginRegistry* registry();
    static void setRegistry(PluginRegistry* registry);
    template <class T> static std::shared_ptr<T> get() {
        auto* r = registry();
        return r ? r->get<T>() : nullptr;
    }
};

} // namespace vd
