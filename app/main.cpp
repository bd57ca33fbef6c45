#include "app.h"
#include "platform/plugin_registry.h"

extern "C" __attribute__((visibility("default"))) int verdamira_main(int argc, char** argv,
                                                                     vd::PluginRegistry* registry) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return vd::App::start(arguments, registry);
}
