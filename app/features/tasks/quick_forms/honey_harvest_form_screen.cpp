/*
 * Builds the form for one honey harvest on top of QuickLogPage. The constructor adds the fields
 * and installs a writer; the writer runs when the user saves, checks the weight and copies the
 * field values into a draft. The base page then runs the returned function against the Apis and
 * deals with the answer.
 */
#include "features/tasks/quick_forms/honey_harvest_form_screen.h"

#include "data/api/apis.h"
#include "data/helpers/new_uuid.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/apiary/honey_api.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/ui_texts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace vd {

HoneyHarvestFormScreen::HoneyHarvestFormScreen(const QString& hiveId, ProviderContainer* container,
                                               QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickHarvestTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("honeyHarvestFormScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    showSubject([hiveId](const Apis& apis) { return apis.apiary->hiveName(hiveId); });
    auto* when = addDateTimeField(texts.quickHarvestedOn(), Clock::now().toLocalTime(), false, "harvestWhen");
    auto* weight = addAmountField(texts.quickHarvestWeight(), "harvestWeight");
    auto* unit =
        addChoiceField(texts.quickHarvestUnit(), {texts.quickUnitLb(), texts.quickUnitKg()}, "harvestUnit");
    auto* frames = addCountField(texts.quickFramesPulled(), 0, 200, "harvestFrames");
    // The special text replaces the number at the minimum, so 0 reads as "not counted" and is
    // saved as no value.
    frames->setSpecialValueText(texts.quickNotCounted());
    auto* notes = addNotesField(texts.quickNotes(), "harvestNotes");
    setWriter([=]() -> Write {
        // The exception is caught in QuickLogPage::save(), which shows its text on the page and
        // starts no write.
        if (weight->value() <= 0)
            throw std::invalid_argument(
                AppLocalizations::ofOrTemplate().quickHarvestNeedsWeight().toStdString());
        // The form shows a date without a time, so the harvest is put at noon, local time, of that
        // day. The weight is not converted: 12.5 with the second choice becomes 12.5 and kg.
        const HoneyHarvestDraft entry{
            .harvestId = newUuid(),
            .hiveId = hiveId,
            .harvestedAt = QDateTime(when->date(), QTime(12, 0)),
            .weight = weight->value(),
            .unit = unit->currentIndex() == 1 ? HoneyUnit::kg : HoneyUnit::lb,
            .framesPulled = frames->value() > 0 ? std::optional<std::int64_t>(frames->value()) : std::nullopt,
            .notes = notesOf(notes)};
        // The base page expects a Result<void>, so the details of a successful save are dropped
        // while a failure is passed on.
        return [entry](const Apis& apis) {
            return apis.honey->saveHarvest(entry).then(
                [](Result<HoneyHarvestSaved> r) { return r ? Result<void>() : Result<void>(r.failure()); });
        };
    });
}

} // namespace vd
