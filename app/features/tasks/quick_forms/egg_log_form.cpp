/*
 * Collects a day, a count and notes for one flock and hands QuickLogPage a writer that logs them
 * through the animals API. The form does no writing of its own: it adds its fields through the
 * base class, and the writer reads them when called.
 */
#include "features/tasks/quick_forms/egg_log_form.h"

#include "data/api/apis.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/animals/animals_api.h"
#include "l10n/app_localizations.h"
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
    showSubject([flockId](const Apis& apis) { return apis.animals->flockName(flockId); });
    // Today of the property's calendar, shown as a plain date (the edit works in local time).
    auto* day = addDateTimeField(texts.quickEggsDay(), QDateTime(propertyNow().date(), QTime(12, 0)), false,
                                 "eggsDay");
    auto* count = addCountField(texts.quickEggsCount(), 1, 1000, "eggsCount");
    auto* notes = addNotesField(texts.quickNotes(), "eggsNotes");
    // The work is split in two: the outer function reads and checks the widgets, and the function
    // it returns holds a finished copy of the entry, so the write itself touches no widget.
    setWriter([=]() -> Write {
        // A count below 1 ends here with an exception that carries the user's text, before any
        // write exists.
        if (count->value() < 1)
            throw std::invalid_argument(AppLocalizations::ofOrTemplate().quickEggsNeedCount().toStdString());
        const EggLogEntry entry{.flockId = flockId,
                                .day = day->date(),
                                .count = std::int64_t{count->value()},
                                .notes = notesOf(notes)};
        return [entry](const Apis& apis) { return apis.animals->logEggs(entry); };
    });
}

} // namespace vd
