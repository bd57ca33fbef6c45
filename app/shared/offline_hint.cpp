#include "shared/offline_hint.h"

#include "l10n/app_localizations.h"
#include "platform/http_error.h"

namespace vd {

QString withOfflineHint(const QString& text, std::exception_ptr failure) {
    bool offline = false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const HttpError& e) {
            offline = e.isOffline();
        } catch (const SocketError&) {
            offline = true;
        } catch (const TimeoutError&) {
            offline = true;
        } catch (...) {
        }
    }
    if (!offline)
        return text;
    return text + QLatin1Char(' ') + AppLocalizations::ofOrTemplate().placeOfflineHint();
}

} // namespace vd
