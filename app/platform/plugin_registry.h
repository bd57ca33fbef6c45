#pragma once

// Header-only: the host fills the registry and hands it to the application's entry point.

#include <QString>
#include <map>
#include <memory>

class QWidget;

namespace vd {

// The platform plug-ins the host registered, each under its interface's channel name
// (`T::kChannel`), plus the host's main window.
class PluginRegistry {
public:
    void setWindow(QWidget* window) { m_window = window; }
    QWidget* window() const { return m_window; }

    template <class T> void add(std::shared_ptr<T> plugin) { m_plugins[QString::fromLatin1(T::kChannel)] = plugin; }
    template <class T> std::shared_ptr<T> get() const {
        const auto it = m_plugins.find(QString::fromLatin1(T::kChannel));
        return it == m_plugins.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T> bool has() const { return m_plugins.count(QString::fromLatin1(T::kChannel)) > 0; }

private:
    QWidget* m_window = nullptr;
    std::map<QString, std::shared_ptr<void>> m_plugins;
};

} // namespace vd

// The application's one entry point; argv holds the arguments after the program name, UTF-8.
extern "C" int verdamira_main(int argc, char** argv, vd::PluginRegistry* registry);
using VerdamiraMainFn = int (*)(int, char**, vd::PluginRegistry*);
