#pragma once

// Header-only: the host fills the registry and hands it to the application's entry point.

#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

class QWidget;

namespace vd {

// The platform plug-ins the host registered, each under its interface's type, plus the host's
// main window. `add<Preferences>(impl)` and `get<Preferences>()` name the same interface; a plug-in
// is handed back only as the type it was registered under.
class PluginRegistry {
public:
    void setWindow(QWidget* window) { m_window = window; }
    QWidget* window() const { return m_window; }

    template <class T> void add(std::shared_ptr<T> plugin) { m_plugins[key<T>()] = std::move(plugin); }
    template <class T> std::shared_ptr<T> get() const {
        const auto it = m_plugins.find(key<T>());
        if (it == m_plugins.end())
            return nullptr;
        const auto* plugin = std::any_cast<std::shared_ptr<T>>(&it->second);
        return plugin ? *plugin : nullptr;
    }
    template <class T> bool has() const { return m_plugins.count(key<T>()) > 0; }

    // Set by the application: what the host's event loop does with an exception that escaped an
    // event handler.
    void setEscapeHandler(std::function<void(std::exception_ptr)> handler) {
        m_escapeHandler = std::move(handler);
    }
    const std::function<void(std::exception_ptr)>& escapeHandler() const { return m_escapeHandler; }

private:
    template <class T> static std::type_index key() { return std::type_index(typeid(T)); }
    QWidget* m_window = nullptr;
    std::map<std::type_index, std::any> m_plugins;
    std::function<void(std::exception_ptr)> m_escapeHandler;
};

} // namespace vd

// The application's one entry point; argv holds the arguments after the program name, UTF-8.
// Returns 0 when the host should run its event loop, kVerdamiraHandedOver when another window
// took this start's arguments (the host then exits with 0 without showing its window), or an
// exit code.
inline constexpr int kVerdamiraHandedOver = -1;
extern "C" int verdamira_main(int argc, char** argv, vd::PluginRegistry* registry);
using VerdamiraMainFn = int (*)(int, char**, vd::PluginRegistry*);
