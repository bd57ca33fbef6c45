/*
 * Lists the active hives by name with the time of their last inspection, and opens an inspection
 * form for a chosen hive. The query and the form opener are handed to QuickTargetList, whose rows
 * carry the hive id that the opener receives.
 */
#include "features/tasks/quick_forms/hive_list_screen.h"

#include "data/db/garden_database.h"
#include "features/tasks/quick_forms/inspection_form_screen.h"
#include "l10n/app_localizations.h"
#include "shared/ui_texts.h"

namespace vd {

namespace {
std::vector<QuickTargetList::Row> activeHives(GardenDatabase& db) {
    std::vector<QuickTargetList::Row> rows;
    // MAX over no inspections gives NULL, so a hive that was never inspected still gets a row.
    // Names that differ only in case fall back to rowid order.
    for (const auto& r : db.select(QStringLiteral(
             "SELECT h.id, h.name, (SELECT MAX(i.inspected_at) FROM hive_inspections i WHERE i.hive_id = h.id) AS last "
             "FROM hives h WHERE h.status = 'active' ORDER BY h.name COLLATE NOCASE, h.rowid"))) {
        QuickTargetList::Row row{std::get<QString>(*r.find(QStringLiteral("id"))),
                                 std::get<QString>(*r.find(QStringLiteral("name"))), std::nullopt};
        // A NULL does not hold an int64, so lastLogged stays empty; the stored number counts
        // seconds.
        if (const SqlValue* last = r.find(QStringLiteral("last")); last && std::holds_alternative<std::int64_t>(*last))
            row.lastLogged = QDateTime::fromSecsSinceEpoch(std::get<std::int64_t>(*last));
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace

// Both tables are named because the rows depend on both: a new inspection changes a row as much as
// a renamed hive does.
HiveListScreen::HiveListScreen(ProviderContainer* container, QWidget* parent)
    : QuickTargetList({QStringLiteral("hives"), QStringLiteral("hive_inspections")}, activeHives,
                      AppLocalizations::ofOrTemplate().quickInspect(), AppLocalizations::ofOrTemplate().quickNoHives(),
                      [container](const QString& id) { return new InspectionFormScreen(id, container); }, container,
                      parent) {
    setObjectName(QStringLiteral("hiveListScreen"));
}

} // namespace vd
