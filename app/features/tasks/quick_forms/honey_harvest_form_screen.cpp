#include "features/tasks/quick_forms/honey_harvest_form_screen.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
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

HoneyHarvestFormScreen::HoneyHarvestFormScreen(const QString& hiveId, ProviderContainer* container, QWidget* parent)
    : QuickLogPage(AppLocalizations::ofOrTemplate().quickHarvestTitle(), {}, container, parent) {
    setObjectName(QStringLiteral("honeyHarvestFormScreen"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    if (auto db = database())
        if (const auto hive = db->hives().findById(hiveId))
            findChild<QLabel*>(QStringLiteral("quickLogSubject"))->setText(hive->name);
    auto* when = addDateTimeField(texts.quickHarvestedOn(), Clock::now().toLocalTime(), false, "harvestWhen");
    auto* weight = addAmountField(texts.quickHarvestWeight(), "harvestWeight");
    auto* unit = addChoiceField(texts.quickHarvestUnit(), {texts.quickUnitLb(), texts.quickUnitKg()}, "harvestUnit");
    auto* frames = addCountField(texts.quickFramesPulled(), 0, 200, "harvestFrames");
    frames->setSpecialValueText(texts.quickNotCounted());
    auto* notes = addNotesField(texts.quickNotes(), "harvestNotes");
    setWriter([=](GardenDatabase& db) {
        if (weight->value() <= 0)
            throw std::invalid_argument(AppLocalizations::ofOrTemplate().quickHarvestNeedsWeight().toStdString());
        db.honeyHarvests().insert(HoneyHarvestsCompanion{
            .id = newRowId(),
            .hiveId = hiveId,
            .harvestedAt = QDateTime(when->date(), QTime(12, 0)),
            .weight = weight->value(),
            .unit = unit->currentIndex() == 1 ? HoneyUnit::kg : HoneyUnit::lb,
            .framesPulled = frames->value() > 0 ? std::optional<std::int64_t>(frames->value()) : std::nullopt,
            .notes = notesOf(notes)});
        ReminderAutoComplete::markSatisfiedBy(db, {RuleKind::productionDue}, hiveId, EntityType::hive);
    });
}

} // namespace vd
