/*
 * Builds the form for one flock event on top of QuickLogPage. A single array of event types feeds
 * the drop-down and also translates the chosen index back into a type, so the two cannot drift
 * apart. On save the writer collects the kind, time and notes into an entry, and the base page
 * runs the write.
 */
#include "features/tasks/quick_forms/log_flock_event_screen.h"

#include "data/api/apis.h"
#include "data/services/animals/animals_api.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/ui_texts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>

namespace vd {

namespace {
// The order here is the order in the drop-down. A type that is missing from the array cannot be
// chosen, even if label() knows it.
constexpr std::array kFlockEvents{
    FlockEventType::fed,         FlockEventType::watered,       FlockEventType::beddingCleaned,
    FlockEventType::coopCleaned, FlockEventType::treatedManual, FlockEventType::vaccinated,
    FlockEventType::dewormed,    FlockEventType::other};

QString label(FlockEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // type has no text.
    switch (type) {
    case FlockEventType::fed:
        return t.quickEventFed();
    case FlockEventType::watered:
        return t.quickEventWatered();
    case FlockEventType::beddingCleaned:
        return t.quickEventBeddingCleaned();
    case FlockEventType::coopCleaned:
        return t.quickEventCoopCleaned();
    case FlockEventType::treatedManual:
        return t.quickEventTreated();
    case FlockEventType::vaccinated:
        return t.quickEventVaccinated();
    case FlockEventType::dewormed:
        return t.quickEventDewormed();
    case FlockEventType::other:
        return t.quickEventOther();
    }
    // Reached only for a value outside the cases above.
    return t.quickEventOther();
}
} // namespace

LogFlockEventScreen::LogFlockEventScreen(const QString& flockId, ProviderContainer* container,
                                         QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickFlockEventTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("logFlockEventScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    showSubject([flockId](const Apis& apis) { return apis.animals->flockName(flockId); });
    QStringList choices;
    // One choice per array element, in array order and with none skipped; the writer relies on
    // this.
    for (FlockEventType type : kFlockEvents)
        choices << label(type);
    auto* kind = addChoiceField(texts.quickEventKind(), choices, "flockEventKind");
    auto* when = addDateTimeField(texts.quickEventWhen(), Clock::now().toLocalTime(), true, "flockEventWhen");
    auto* notes = addNotesField(texts.quickNotes(), "flockEventNotes");
    setWriter([=]() -> Write {
        // The position in the drop-down is the position in kFlockEvents: index 2 gives
        // beddingCleaned.
        const FlockEventEntry entry{.flockId = flockId,
                                    .eventType = kFlockEvents[std::size_t(kind->currentIndex())],
                                    .occurredAt = when->dateTime(),
                                    .notes = notesOf(notes)};
        return [entry](const Apis& apis) { return apis.animals->logFlockEvent(entry); };
    });
}

} // namespace vd
