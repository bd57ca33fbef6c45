#include "features/tasks/quick_forms/flock_screen.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/tables/flocks_table.h"
#include "features/tasks/quick_forms/egg_log_form.h"
#include "l10n/app_localizations.h"
#include "shared/ui_texts.h"

namespace vd {

namespace {
std::vector<QuickTargetList::Row> flocksToLog(GardenDatabase& db) {
    std::vector<QuickTargetList::Row> rows;
    for (const Flock& flock : activeFlocksOfActivePlace(db)) {
        QuickTargetList::Row row{flock.id, flock.name, std::nullopt};
        const auto last = db.selectFirst(QStringLiteral("SELECT MAX(logged_for_date) AS last FROM egg_logs WHERE flock_id = ?"),
                                         {flock.id});
        if (const SqlValue* v = last ? last->find(QStringLiteral("last")) : nullptr;
            v && std::holds_alternative<std::int64_t>(*v))
            row.lastLogged = QDateTime::fromSecsSinceEpoch(std::get<std::int64_t>(*v));
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace

FlockScreen::FlockScreen(ProviderContainer* container, QWidget* parent)
    : QuickTargetList({QStringLiteral("flocks"), QStringLiteral("egg_logs"), QStringLiteral("kv_cache")}, flocksToLog,
                      AppLocalizations::ofOrTemplate().quickLogEggs(), AppLocalizations::ofOrTemplate().quickNoFlocks(),
                      [container](const QString& id) { return new EggLogForm(id, container); }, container, parent) {
    setObjectName(QStringLiteral("flockScreen"));
}

} // namespace vd
