#include "features/root/root_route.h"

#include "features/home/home_tab_pages.h"
#include "features/root/database_error_page.h"
#include "features/root/home_placeholder.h"
#include "features/root/splash_page.h"
#include "l10n/app_localizations.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {
// Until the first-run wizard exists: says in one line that setup is not available yet.
QWidget* wizardPlaceholder(QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate(parent);
    auto* page = new Page(l10n.rootWizardTitle(), parent);
    page->setObjectName(QStringLiteral("wizardPlaceholder"));
    auto* text = new QLabel(l10n.rootWizardNotYet(), page);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    page->setBody(text);
    return page;
}
} // namespace

QString rootRouteName(RootRoute route) {
    switch (route) {
    case RootRoute::splash:
        return QStringLiteral("splash");
    case RootRoute::databaseError:
        return QStringLiteral("error");
    case RootRoute::wizard:
        return QStringLiteral("wizard");
    case RootRoute::home:
        return QStringLiteral("home");
    }
    return {};
}

QWidget* makeRootPage(RootRoute route, ProviderContainer& container, QWidget* parent) {
    switch (route) {
    case RootRoute::splash:
        return new SplashPage(parent);
    case RootRoute::databaseError:
        return new DatabaseErrorPage(parent);
    case RootRoute::wizard:
        if (const auto& wizard = HomeTabPages::firstRun())
            return wizard(container, parent);
        return wizardPlaceholder(parent);
    case RootRoute::home:
        if (const auto& shell = HomeTabPages::shell())
            return shell(container, parent);
        return new HomePlaceholder(container, parent);
    }
    return new SplashPage(parent);
}

} // namespace vd
