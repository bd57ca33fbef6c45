#include "features/tasks/quick_forms/quick_hive_list.h"

#include "data/services/apiary/hive_queries.h"
#include "features/tasks/quick_forms/inspection_form_screen.h"
#include "l10n/app_localizations.h"
#include "shared/ui_texts.h"

namespace vd {

QuickHiveList::QuickHiveList(ProviderContainer* container, QWidget* parent)
    : QuickTargetList(
          HiveQueries::hiveListTables(),
          [](GardenDatabase& db) { return HiveQueries(db).activeHivesWithLastInspection(); },
          AppLocalizations::ofOrTemplate().quickInspect(), AppLocalizations::ofOrTemplate().quickNoHives(),
          [container](const QString& id) { return new InspectionFormScreen(id, container); }, container,
          parent) {
    setObjectName(QStringLiteral("hiveListScreen"));
}

} // namespace vd
