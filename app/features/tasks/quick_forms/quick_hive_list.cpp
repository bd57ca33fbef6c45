/*
 * Shows the active hives from a watched read of the apiary Apis, and opens the inspection page of
 * a chosen hive through HomeTabPages, so this code does not depend on a concrete form class.
 */
#include "features/tasks/quick_forms/quick_hive_list.h"

#include "data/api/apis.h"
#include "data/services/apiary/apiary_api.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/ui_texts.h"

namespace vd {

QuickHiveList::QuickHiveList(ProviderContainer* container, QWidget* parent)
    : QuickTargetList([](const Apis& apis) { return apis.apiary->watchHivesWithLastInspection(); },
                      AppLocalizations::ofOrTemplate().quickInspect(),
                      AppLocalizations::ofOrTemplate().quickNoHives(),
                      [container](const QString& id) -> Page* {
                          // Looked up when a hive is opened, not when the list is built; without
                          // an opener the result is null.
                          const auto& open = HomeTabPages::recordPage(RecordPage::hiveInspection);
                          return open ? open(id, container) : nullptr;
                      },
                      container, parent) {
    setObjectName(QStringLiteral("hiveListScreen"));
}

} // namespace vd
