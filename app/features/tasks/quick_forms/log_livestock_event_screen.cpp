/*
 * Builds the form for one event of an animal or group on top of QuickLogPage. The event types sit
 * in one array that fills the drop-down and maps the chosen index back to a type. The writer, run
 * on save, gathers kind, time and notes into an entry, and the base page performs the write and
 * handles its answer.
 */
#include "features/tasks/quick_forms/log_livestock_event_screen.h"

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
// Sets both the order and the content of the drop-down. Types can be moved or added here without
// touching the writer, but a new one also needs a case in label().
constexpr std::array kLivestockEvents{LivestockEventType::fed,           LivestockEventType::watered,
                                      LivestockEventType::weighed,       LivestockEventType::vaccinated,
                                      LivestockEventType::dewormed,      LivestockEventType::hoofTrim,
                                      LivestockEventType::sheared,       LivestockEventType::parasiteCheck,
                                      LivestockEventType::treatedManual, LivestockEventType::other};

QString label(LivestockEventType type) {
    const auto& t = AppLocalizations::ofOrTemplate();
    switch (type) {
    case LivestockEventType::fed:
        return t.quickEventFed();
    case LivestockEventType::watered:
        return t.quickEventWatered();
    case LivestockEventType::weighed:
        return t.quickEventWeighed();
    case LivestockEventType::vaccinated:
        return t.quickEventVaccinated();
    case LivestockEventType::dewormed:
        return t.quickEventDewormed();
    case LivestockEventType::hoofTrim:
        return t.quickEventHoofTrim();
    case LivestockEventType::sheared:
        return t.quickEventSheared();
    case LivestockEventType::parasiteCheck:
        return t.quickEventParasiteCheck();
    case LivestockEventType::treatedManual:
        return t.quickEventTreated();
    // Covers the type "other" and also types without a case of their own, which would appear under
    // the same text, so a forgotten case shows up as a second "other" choice.
    default:
        return t.quickEventOther();
    }
}
} // namespace

LogLivestockEventScreen::LogLivestockEventScreen(const QString& livestockId, ProviderContainer* container,
                                                 QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickAnimalEventTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("logLivestockEventScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    showSubject([livestockId](const Apis& apis) { return apis.animals->livestockName(livestockId); });
    QStringList choices;
    // Adding or skipping a choice here would shift the indexes that the writer looks up.
    for (LivestockEventType type : kLivestockEvents)
        choices << label(type);
    auto* kind = addChoiceField(texts.quickEventKind(), choices, "livestockEventKind");
    auto* when =
        addDateTimeField(texts.quickEventWhen(), Clock::now().toLocalTime(), true, "livestockEventWhen");
    auto* notes = addNotesField(texts.quickNotes(), "livestockEventNotes");
    // There is no field for a measured value, so a "weighed" event carries its figure only if the
    // user types it into the notes.
    setWriter([=]() -> Write {
        // The index picks from the same array that filled the list: 2 gives weighed, 5 gives
        // hoofTrim.
        const LivestockEventEntry entry{.livestockId = livestockId,
                                        .eventType = kLivestockEvents[std::size_t(kind->currentIndex())],
                                        .occurredAt = when->dateTime(),
                                        .notes = notesOf(notes)};
        return [entry](const Apis& apis) { return apis.animals->logLivestockEvent(entry); };
    });
}

} // namespace vd
