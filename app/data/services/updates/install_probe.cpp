#include "data/services/updates/public/install_probe.h"

#include "platform/platform.h"
#include "platform/preferences.h"
#include "platform/service_settings.h"

#include <QUrl>

#ifdef Q_OS_WIN
#include <QLibrary>
#include <cstdint>
#include <memory>
#endif

namespace vd {

namespace {
#ifdef Q_OS_WIN
// The direct-download installer's application id; a preference so a rebuilt installer can name its own.
QString directDownloadAppId() {
    auto prefs = Platform::get<Preferences>();
    const auto stored = prefs ? prefs->getString(QStringLiteral("directDownloadAppId")) : std::nullopt;
    return stored && !stored->isEmpty() ? *stored : QStringLiteral("{7D3F2A91-4C1E-4B8A-9F60-2E5B8C1D4A73}");
}
#endif
} // namespace

bool isRunningAsMsixPackage() {
#ifdef Q_OS_WIN
    // Only a process with a package identity is told its name does not fit (ERROR_INSUFFICIENT_BUFFER).
    using GetName = std::int32_t(__stdcall*)(std::uint32_t*, wchar_t*);
    auto fn =
        reinterpret_cast<GetName>(QLibrary::resolve(QStringLiteral("kernel32"), "GetCurrentPackageFullName"));
    if (!fn)
        return false;
    auto length = std::make_unique<std::uint32_t>(0);
    return fn(length.get(), nullptr) == 122;
#else
    return false;
#endif
}

bool isDirectDownloadInstalled() {
#ifdef Q_OS_WIN
    using OpenKey = long(__stdcall*)(void*, const wchar_t*, unsigned long, unsigned long, void**);
    using CloseKey = long(__stdcall*)(void*);
    auto open = reinterpret_cast<OpenKey>(QLibrary::resolve(QStringLiteral("advapi32"), "RegOpenKeyExW"));
    auto close = reinterpret_cast<CloseKey>(QLibrary::resolve(QStringLiteral("advapi32"), "RegCloseKey"));
    if (!open || !close)
        return false;
    const std::wstring path = (QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
                               directDownloadAppId() + QStringLiteral("_is1"))
                                  .toStdWString();
    void* const currentUser = reinterpret_cast<void*>(static_cast<std::intptr_t>(0x80000001));
    void* handle = nullptr;
    if (open(currentUser, path.c_str(), 0, 0x20019, &handle) != 0)
        return false;
    close(handle);
    return true;
#else
    return false;
#endif
}

bool shouldShowDirectInstallNotice() {
    if (!isRunningAsMsixPackage() || !isDirectDownloadInstalled())
        return false;
    auto prefs = Platform::get<Preferences>();
    if (!prefs)
        return false;
    return !prefs->getBool(QString::fromLatin1(kDirectInstallNoticeDismissedKey)).value_or(false);
}

void dismissDirectInstallNotice() {
    if (auto prefs = Platform::get<Preferences>())
        prefs->setBool(QString::fromLatin1(kDirectInstallNoticeDismissedKey), true);
}

std::optional<QString> AffiliateService::amazonSearchUrl(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    QString host =
        ServiceSettings::baseUrl(QString::fromLatin1(kService), QString::fromLatin1(kDefaultSearchHost))
            .toString(QUrl::StripTrailingSlash);
    // A query value as a form encodes it: reserved characters escaped, a space as "+".
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(*text).replace("%20", "+"));
    return host + QStringLiteral("/s?k=") + query + QStringLiteral("&tag=") +
           QString::fromLatin1(kAffiliateTag);
}

} // namespace vd
