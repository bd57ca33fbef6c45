#pragma once

#include <QStringList>

namespace vd {

class PluginRegistry;

// The running application: what the entry point starts inside the host's window.
class App {
public:
    static int start(const QStringList& arguments, PluginRegistry* registry);
};

} // namespace vd
