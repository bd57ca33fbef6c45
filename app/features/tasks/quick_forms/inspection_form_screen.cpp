/*
 * Builds the form for one hive inspection on top of QuickLogPage. The constructor adds the fields
 * and a writer that, on save, turns them into a HiveInspectionEntry, with answers the user left
 * open stored as no value. The base page runs the write and shows a failure or closes.
 */
#include "features/tasks/quick_forms/inspection_form_screen.h"

#include "data/api/apis.h"
#include "data/services/apiary/apiary_api.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/ui_texts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace vd {

InspectionFormScreen::InspectionFormScreen(const QString& hiveId, ProviderContainer* container,
                                           QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickInspectionTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("inspectionFormScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    showSubject([hiveId](const Apis& apis) { return apis.apiary->hiveName(hiveId); });
    auto* when =
        addDateTimeField(texts.quickInspectedAt(), Clock::now().toLocalTime(), true, "inspectionWhen");
    // The order of these choices is fixed by the writer, which tells them apart by index.
    auto* queen =
        addChoiceField(texts.quickQueenSeen(), {texts.quickNotChecked(), texts.quickYes(), texts.quickNo()},
                       "inspectionQueen");
    auto* frames = addCountField(texts.quickFramesOfBees(), 0, 40, "inspectionFrames");
    // Shown in place of 0, the lowest value, so that an untouched field does not look like a count
    // of no bees.
    frames->setSpecialValueText(texts.quickNotCounted());
    auto* notes = addNotesField(texts.quickNotes(), "inspectionNotes");
    setWriter([=]() -> Write {
        // Index 1 is yes and 2 is no; index 0, "not checked", gives no value, which keeps it
        // distinct from a queen that was looked for and not seen.
        const std::optional<TriBool> queenSeen = queen->currentIndex() == 1   ? std::optional(TriBool::yes)
                                                 : queen->currentIndex() == 2 ? std::optional(TriBool::no)
                                                                              : std::nullopt;
        // 0 means not counted: 0 gives no value, 8 gives 8.
        const std::optional<std::int64_t> framesOfBees =
            frames->value() > 0 ? std::optional<std::int64_t>(frames->value()) : std::nullopt;
        const HiveInspectionEntry entry{.hiveId = hiveId,
                                        .inspectedAt = when->dateTime(),
                                        .queenSeen = queenSeen,
                                        .framesOfBees = framesOfBees,
                                        .notes = notesOf(notes)};
        // The entry is captured by value, so the write no longer depends on the widgets.
        return [entry](const Apis& apis) { return apis.apiary->logInspection(entry); };
    });
}

} // namespace vd
