/*
 * Shows a mushroom planting and sends stage changes, archiving and harvest deletions to the
 * services. Data arrives through two listened providers: one fills m_planting and the facts, the
 * other fills m_flushes and the harvest rows. Changes go out through write(), which reports
 * failures. A successful write does not alter m_planting or m_flushes; they change when the
 * providers report again. m_planting is therefore the last reported state, and the drop-down is
 * put back to it when a stage change fails or is still being asked about.
 */
#include "features/plants/care/mushroom_growing_card.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/services/mushrooms/public/mushrooms_api.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/growing_card_parts.h"
#include "features/plants/care/growing_labels.h"
#include "features/plants/care/growing_providers.h"
#include "features/plants/care/log_flush_sheet.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

// Row order of the stage drop-down. The activated handler maps a row number to a stage through
// this array, so rows must be added from it in the same order.
constexpr std::array kStageOrder{MushroomStage::inoculated,   MushroomStage::spawnRun,
                                 MushroomStage::readyToFruit, MushroomStage::fruiting,
                                 MushroomStage::resting,      MushroomStage::spent};

// The dialog's result codes beside QDialog::Rejected.
constexpr int kJustMarkSpent = 2;
// Both codes stay clear of QDialog::Rejected (0) and QDialog::Accepted (1), so confirmSpent() can
// read everything but these two as cancel.
constexpr int kArchive = 3;

} // namespace

// An amount of 8 in grams with the note "first flush" gives "8 g · first flush". A unit without an
// amount is left out.
QString MushroomGrowingCard::harvestSubtitle(const MushroomFlush& f) {
    QStringList parts;
    if (f.yieldAmount) {
        QString amount = trimmedNumber(*f.yieldAmount);
        if (f.yieldUnit)
            amount += u' ' + mushroomYieldUnitLabel(*f.yieldUnit);
        parts << amount;
    }
    // Trimming serves only the test for blank notes; the text itself is shown as stored.
    if (f.notes && !f.notes->trimmed().isEmpty())
        parts << *f.notes;
    return parts.join(QStringLiteral(" · "));
}

MushroomGrowingCard::MushroomGrowingCard(QString plantingId, ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(container) {
    setObjectName(QStringLiteral("mushroomGrowingCard"));
    // Comes before the listeners, whose callbacks write into the widgets made here. Without a
    // container the card stops after this step and keeps its empty state.
    buildUi();
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(plantingByIdProvider(m_plantingId),
                 [this](const AsyncValue<std::optional<PlantingListItem>>& item) {
                     // While there is no value, or no such planting, the facts last shown stay in
                     // place.
                     if (item.hasValue() && item.value())
                         showPlanting(item.value()->planting);
                 });
    m_ref.listen(mushroomFlushesProvider(m_plantingId),
                 [this](const AsyncValue<std::vector<MushroomFlush>>& flushes) {
                     // Without a value the list becomes empty, unlike the planting above, which
                     // keeps its last state.
                     m_flushes = flushes.hasValue() ? flushes.value() : std::vector<MushroomFlush>{};
                     showHarvests();
                 });
}

void MushroomGrowingCard::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    const auto frame =
        fillWithCareCard(this, QStringLiteral("eco"), s.primary, t.plantsCareMushroomGrowing());
    QFrame* card = frame.card;
    QVBoxLayout* column = frame.column;

    auto* facts = new QWidget(card);
    m_facts = new QGridLayout(facts);
    m_facts->setContentsMargins(0, 0, 0, 0);
    m_facts->setHorizontalSpacing(spacing::l);
    m_facts->setVerticalSpacing(spacing::xs);
    m_facts->setColumnStretch(1, 1);
    column->addWidget(facts);

    column->addWidget(styledLabel(t.plantsSectionStage(), TypeRole::labelLarge, card));
    m_stage = new ChoiceDropDown(card);
    m_stage->setObjectName(QStringLiteral("stageCombo"));
    m_stage->setPlaceholderText(t.plantsCareSetStage());
    for (const auto stage : kStageOrder)
        m_stage->addItem(mushroomStageLabel(stage), enumIndex(stage));
    // No row is selected until a stored stage arrives, so the placeholder text is what shows.
    m_stage->setCurrentIndex(-1);
    m_stage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only a user's pick emits activated, so showStoredStage() moving the index does not start a
    // write.
    connect(m_stage, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(kStageOrder.size()))
            pickStage(kStageOrder[static_cast<std::size_t>(index)]);
    });
    column->addWidget(m_stage);

    m_guidance =
        careText({}, TypeRole::bodySmall, card, s.outline, false, QStringLiteral("mushroomGuidance"));
    m_guidance->hide();
    column->addWidget(m_guidance);

    column->addWidget(growingDivider(card));
    auto* log = textButton(t.plantsCareLogHarvest(), nullptr, QStringLiteral("add"));
    log->setObjectName(QStringLiteral("logHarvestButton"));
    setCompact(log);
    // The sheet's answer is not waited for. A new harvest appears when mushroomFlushesProvider
    // next reports.
    connect(log, &QPushButton::clicked, this,
            [this] { openLogFlushSheet(this, m_ref.containerOrNull(), m_plantingId); });
    column->addWidget(sectionTitleWithAction(t.plantsCareHarvestLog(), log, card));
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    // Puts the "no harvests" text in place until the first list arrives.
    showHarvests();
}

// Runs for each reported planting and rebuilds the facts from nothing, so a row whose value has
// gone disappears. m_planting is set first because showStoredStage() at the end reads it.
void MushroomGrowingCard::showPlanting(const Planting& planting) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_planting = planting;
    clearGrowingLayout(m_facts);
    if (planting.mushroomMethod)
        addFactRow(m_facts, t.plantsRowMethod(), mushroomMethodLabel(*planting.mushroomMethod),
                   QStringLiteral("factMethod"));
    if (planting.substrate && !planting.substrate->trimmed().isEmpty())
        addFactRow(m_facts, t.plantsCareSubstrate(), *planting.substrate, QStringLiteral("factSubstrate"));
    // The wording of a quantity depends on the method, so without a method the row is left out.
    if (planting.quantity && planting.mushroomMethod)
        addFactRow(m_facts, t.plantsCareQuantity(),
                   mushroomQuantityText(*planting.mushroomMethod, *planting.quantity),
                   QStringLiteral("factQuantity"));
    m_guidance->setVisible(planting.mushroomMethod.has_value());
    if (planting.mushroomMethod)
        m_guidance->setText(mushroomMethodGuidance(*planting.mushroomMethod));
    showStoredStage();
}

// Also serves as the undo for a pick that was not stored. With no planting yet, or no stage on it,
// the index is -1 and nothing is selected.
void MushroomGrowingCard::showStoredStage() {
    // Moves the index without telling listeners of the drop-down, since this is a display change
    // and not a choice.
    const QSignalBlocker block(m_stage);
    const auto stage = m_planting ? m_planting->mushroomStage : std::nullopt;
    m_stage->setCurrentIndex(stage ? m_stage->findData(enumIndex(*stage)) : -1);
}

void MushroomGrowingCard::showHarvests() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearGrowingLayout(m_rows);
    const auto& s = activeColorScheme();
    if (m_flushes.empty()) {
        m_rows->addWidget(careText(t.plantsCareNoHarvestsLoggedYet(), TypeRole::bodySmall, this, s.outline,
                                   false, QStringLiteral("emptyHarvests")));
        return;
    }
    for (const auto& flush : m_flushes) {
        QToolButton* close = nullptr;
        m_rows->addWidget(logRow(QStringLiteral("spa"), growingDateText(flush.harvestedDate),
                                 harvestSubtitle(flush), this, &close));
        // The button needs a copy of its own: m_flushes is replaced whenever the provider reports,
        // and a reference to an element would then dangle.
        const QString id = flush.id;
        connect(close, &QToolButton::clicked, this, [this, id] { remove(id); });
    }
}

// The user gets the wording in `failure`, while the log gets the service's own error text. `done`
// is optional and is called after the failure has been reported. The lambdas hold copies because
// they run after this method has returned.
void MushroomGrowingCard::write(const QString& failure, QFuture<Result<void>> change,
                                std::function<void(bool saved)> done) {
    whenAnswered(
        this, std::move(change),
        [done] {
            if (done)
                done(true);
        },
        [failure, done](const Failure& error) {
            CrashLog::instance().log(QStringLiteral("mushroom card write"), error.errorText);
            showSnackBarNow(SnackBarMessenger::root(), failure);
            if (done)
                done(false);
        });
}

// Every stage but spent is written at once. Spent first asks what to do with the planting, and a
// cancelled question writes nothing.
QCoro::Task<> MushroomGrowingCard::pickStage(MushroomStage stage) {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The card can be destroyed while the dialog is open. This pointer then turns null and is
    // checked before any member is touched after the wait.
    QPointer<MushroomGrowingCard> self(this);
    // Nothing is sent until this is called. It holds the service, the id and the stage by value,
    // so both branches can use the same request.
    const auto setStage = [mushrooms = m_ref.read(faceProvider<MushroomsApi>()), id = m_plantingId, stage] {
        return mushrooms->setStage(id, stage);
    };
    const QString failed = t.plantsCareCouldNotChangeStage();
    if (stage != MushroomStage::spent) {
        // The drop-down already shows the picked stage, so only a failure needs to put it back.
        write(failed, setStage(), [this](bool saved) {
            if (!saved)
                showStoredStage();
        });
        co_return;
    }
    // Until the answer the drop-down keeps showing the stored stage.
    showStoredStage();
    // One question at a time: a second pick of spent while the dialog is open ends here, with the
    // drop-down already back at the stored stage. The flag is set before the wait and cleared
    // after it, ahead of the cancel check, so cancelling does not block later picks.
    if (m_asking)
        co_return;
    m_asking = true;
    const SpentChoice choice = co_await confirmSpent();
    if (!self)
        co_return;
    m_asking = false;
    if (choice == SpentChoice::cancel)
        co_return;
    // Archiving starts only once the spent stage has been stored. If the archiving then fails, the
    // stage change stands, so that second write has a message of its own.
    write(failed, setStage(), [this, choice](bool saved) {
        if (!saved || choice != SpentChoice::archive || !m_ref.hasContainer())
            return;
        write(AppLocalizations::ofOrTemplate().plantsCareMarkedSpentButCould(),
              m_ref.read(faceProvider<PlantsApi>())->archive(m_plantingId));
    });
}

QCoro::Task<MushroomGrowingCard::SpentChoice> MushroomGrowingCard::confirmSpent() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* dialog = new InWindowDialog(window());
    dialog->setObjectName(QStringLiteral("markSpentDialog"));
    auto* column = messageDialogLayout(dialog, t.plantsCareMarkSpent());
    column->addWidget(dialogText(t.plantsCareGrowingDoneProducingArchive(), dialog));
    auto* cancel = dialogButton(t.plantsCancel(), "text", "spentCancel", dialog);
    auto* justMark = dialogButton(t.plantsCareJustMarkSpent(), "text", "spentJustMark", dialog);
    auto* archive = dialogButton(t.plantsCareArchive(), "filled", "spentArchive", dialog);
    column->addLayout(dialogButtonRow({cancel, justMark, archive}));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(justMark, &QPushButton::clicked, dialog, [dialog] { dialog->done(kJustMarkSpent); });
    connect(archive, &QPushButton::clicked, dialog, [dialog] { dialog->done(kArchive); });
    // Code 3 gives archive and 2 gives justMarkSpent. The cancel button rejects with 0, which
    // falls through to cancel, as does any other way of closing.
    const int code = co_await execAsync(dialog);
    co_return code == kArchive ? SpentChoice::archive
    : code == kJustMarkSpent   ? SpentChoice::justMarkSpent
                               : SpentChoice::cancel;
}

void MushroomGrowingCard::remove(const QString& flushId) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!confirmDeleteDialog(window(), t.plantsCareHarvestWillRemovedFrom()))
        return;
    // No `done` is passed: the row is not removed here but goes when the provider reports a list
    // without it.
    write(t.plantsCareCouldNotDeleteHarvest(),
          m_ref.read(faceProvider<MushroomsApi>())->deleteFlush(flushId));
}

} // namespace vd
