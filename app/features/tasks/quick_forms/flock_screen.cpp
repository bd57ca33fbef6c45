/*
 * Lists the flocks with their last egg log and opens the egg log page for the one chosen.
 * QuickTargetList does the work; this class supplies the query, the texts and the opener.
 */
#include "features/tasks/quick_forms/flock_screen.h"

#include "data/api/apis.h"
#include "data/services/animals/animals_api.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/page.h"
#include "shared/ui_texts.h"

namespace vd {

FlockScreen::FlockScreen(ProviderContainer* container, QWidget* parent)
    : QuickTargetList([](const Apis& apis) { return apis.animals->watchFlocksWithLastEggLog(); },
                      AppLocalizations::ofOrTemplate().quickLogEggs(),
                      AppLocalizations::ofOrTemplate().quickNoFlocks(),
                      [container](const QString& id) -> Page* {
                          // The page is found through the shell's registry, so this file does not
                          // depend on the form. An empty opener gives no page.
                          const auto& open = HomeTabPages::recordPage(RecordPage::eggLog);
                          return open ? open(id, container) : nullptr;
                      },
                      container, parent) {
    setObjectName(QStringLiteral("flockScreen"));
}

} // namespace vd
