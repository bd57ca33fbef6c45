#pragma once

#include <QString>
#include <optional>

namespace vd {

// How this copy was installed. Only Windows ships both a store package, which updates itself, and
// a direct download; on every other system both probes answer false, so the notice about a second
// copy never shows. Every failure answers false; nothing is logged.

// True when the process runs with a store package identity.
bool isRunningAsMsixPackage();
// True when the direct-download installer's copy is registered for the current user.
bool isDirectDownloadInstalled();
// A store-package run with the direct-download copy installed too, whose notice the user has
// not closed.
bool shouldShowDirectInstallNotice();
void dismissDirectInstallNotice();

inline constexpr const char* kDirectInstallNoticeDismissedKey = "directInstallNoticeDismissed";

// The shop's product search for a text, or nothing for a missing or blank text; the text goes in
// unchanged (not trimmed), encoded as a query value.
class AffiliateService {
public:
    static constexpr const char* kService = "shopSearch";
    static constexpr const char* kDefaultSearchHost = "https://www.amazon.com";
    static constexpr const char* kAffiliateTag = "paizxidpcpoiz-57";
    static std::optional<QString> amazonSearchUrl(const std::optional<QString>& text);
};

} // namespace vd
