#include "shared/open_link.h"

#include "l10n/app_localizations.h"
#include "shared/confirm_async.h"
#include "shared/snack_bar.h"

#include "shared/launch_url.h"
#include <QUrl>

namespace vd {

bool isOpenableLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QCoro::Task<> openLinkAfterAsking(QPointer<QWidget> context, QString link, QString warning) {
    if (!context)
        co_return;
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (!isOpenableLink(link)) {
        showSnackBarNow(SnackBarMessenger::root(), texts.linkNotOpenable());
        co_return;
    }
    const QUrl url(link, QUrl::StrictMode);
    // The whole address is shown, host first, so a look-alike text cannot hide where it leads.
    // Named first: this compiler destroys temporaries made inside a co_await expression twice.
    QString body = texts.linkOpenBody(url.host(), url.toDisplayString());
    if (!warning.isEmpty())
        body += QStringLiteral("\n\n") + warning;
    auto asking = askToConfirm(context, texts.linkOpenTitle(), body, texts.linkOpen(), texts.linkCancel(),
                               "openLinkDialog");
    const bool yes = co_await asking;
    // Nothing on this desktop opens it: say so rather than let the tap go unanswered.
    if (yes && context && !launchUrl(url))
        showSnackBarNow(SnackBarMessenger::root(), texts.linkNotOpenable());
}

} // namespace vd
