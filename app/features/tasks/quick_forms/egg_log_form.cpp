#include "features/tasks/quick_forms/egg_log_form.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/flocks_table.h"
#include "l10n/app_localizations.h"
#include "data/helpers/property_time_zone.h"
#include "shared/ui_texts.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace vd {

EggLogForm::EggLogForm(const QString& flockId, ProviderContainer* container, QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickEggsTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("eggLogForm"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (auto db = database())
        if (const auto flock = db->flocks().findById(flockId))
            findChild<QLabel*>(QStringLiteral("quickLogSubject"))->setText(flock->name);
    // Today of the property's calendar, shown as a plain date (the edit works in local time).
    auto* day = addDateTimeField(texts.quickEggsDay(), QDateTime(propertyNow().date(), QTime(12, 0)), false,
                                 "eggsDay");
    auto* count = addCountField(texts.quickEggsCount(), 1, 1000, "eggsCount");
    auto* notes = addNotesField(texts.quickNotes(), "eggsNotes");
    setWriter([=](GardenDatabase& db) {
        if (count->value() < 1)
            throw std::invalid_argument(AppLocalizations::ofOrTemplate().quickEggsNeedCount().toStdString());
        const QDate date = day->date();
        db.eggLogs().insert(
            EggLogsCompanion{.id = newRowId(),
                             .flockId = flockId,
                             // The property's midnight, the day the rule engine counts logs by.
                             .loggedForDate = propertyDateTime(date, QTime(0, 0)),
                             .count = std::int64_t{count->value()},
                             .notes = notesOf(notes),
                             .isStashFind = false});
        ReminderAutoComplete::markSatisfiedBy(db, {RuleKind::productionDue}, flockId, EntityType::flock);
        ReminderAutoComplete::reconcileEggLogBundle(db, date);
    });
}

} // namespace vd
