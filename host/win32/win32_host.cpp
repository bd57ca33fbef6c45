#include "win32_host.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <io.h>
#include <iostream>

#include <dwmapi.h>
#include <objbase.h>
#include <windows.h>

namespace {

void reopenOnConsole(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

void attachDebugConsole() {
    if (!AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
}

void applySystemTheme(HWND window) {
    DWORD light = 1;
    DWORD size = sizeof(light);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return; // missing or not a DWORD: the system's default title bar
    const BOOL dark = light == 0;
    DwmSetWindowAttribute(window, 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */, &dark, sizeof(dark));
}

class ThemeFollower : public QAbstractNativeEventFilter {
public:
    explicit ThemeFollower(QWidget* window)
        : m_window(window) {}
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && m_window &&
            msg->hwnd == reinterpret_cast<HWND>(m_window->winId()))
            applySystemTheme(msg->hwnd);
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void prepareWin32Process() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        attachDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void finishWin32Process() {
    CoUninitialize();
}

void followSystemTheme(QWidget* window) {
    applySystemTheme(reinterpret_cast<HWND>(window->winId()));
    static ThemeFollower follower(window);
    QCoreApplication::instance()->installNativeEventFilter(&follower);
}
