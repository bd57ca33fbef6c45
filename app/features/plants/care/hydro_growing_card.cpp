#include "features/plants/care/hydro_growing_card.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/friendly_error.h"
#include "data/services/hydroponics/public/hydroponics_api.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/growing_card_parts.h"
#include "features/plants/care/growing_labels.h"
#include "features/plants/care/growing_providers.h"
#include "features/plants/care/log_solution_sheet.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_providers.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/dialogs.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

SurfaceRole chipRole(HydroReadingStatus status) {
    switch (status) {
    case HydroReadingStatus::inBand:
        return SurfaceRole::secondaryContainer;
    case HydroReadingStatus::nearEdge:
        return SurfaceRole::tertiaryContainer;
    case HydroReadingStatus::outOfBand:
        return SurfaceRole::errorContainer;
    case HydroReadingStatus::noTarget:
        break;
    }
    return SurfaceRole::containerHighest;
}

QFrame* readingChip(const QString& text, HydroReadingStatus status, const QString& name, QWidget* parent) {
    auto* chip = statusChip(text, chipRole(status), name, parent);
    chip->setProperty("status", static_cast<int>(status));
    return chip;
}

} // namespace

HydroGrowingCard::Targets HydroGrowingCard::effectiveTargets(const Planting& p,
                                                             const std::optional<HydroCropTargets>& sourced) {
    Targets t;
    const auto pick = [&](const std::optional<double>& own, double HydroCropTargets::*field) {
        return own ? own : (sourced ? std::optional<double>((*sourced).*field) : std::nullopt);
    };
    t.ecMin = pick(p.targetEcMin, &HydroCropTargets::ecMin);
    t.ecMax = pick(p.targetEcMax, &HydroCropTargets::ecMax);
    t.phMin = pick(p.targetPhMin, &HydroCropTargets::phMin);
    t.phMax = pick(p.targetPhMax, &HydroCropTargets::phMax);
    t.custom = p.targetEcMin && p.targetEcMax && p.targetPhMin && p.targetPhMax;
    return t;
}

std::optional<HydroSolutionLog> HydroGrowingCard::latestReading(const std::vector<HydroSolutionLog>& logs) {
    for (const auto& entry : logs)
        if (entry.ec || entry.ph || entry.solutionTempC)
            return entry;
    return std::nullopt;
}

QString HydroGrowingCard::entryTitle(const HydroSolutionLog& entry) {
    return growingDateText(entry.loggedAt) + QStringLiteral(" · ") + hydroActionLabel(entry.action);
}

QString HydroGrowingCard::entrySubtitle(const HydroSolutionLog& e) {
    QStringList parts;
    if (e.ec)
        parts << QStringLiteral("EC ") + trimmedNumber(*e.ec);
    if (e.ph)
        parts << QStringLiteral("pH ") + trimmedNumber(*e.ph);
    if (e.solutionTempC)
        parts << trimmedNumber(*e.solutionTempC) + QStringLiteral("°C");
    if (e.volumeAdded)
        parts << QStringLiteral("+") + trimmedNumber(*e.volumeAdded) + u' ' +
                     hydroVolumeUnitLabel(e.volumeAddedUnit);
    if (e.notes && !e.notes->trimmed().isEmpty())
        parts << *e.notes;
    return parts.join(QStringLiteral(" · "));
}

HydroGrowingCard::HydroGrowingCard(QString plantingId, QString cropName, ProviderContainer* container,
                                   QWidget* parent)
    : QFrame(parent)
    , m_plantingId(std::move(plantingId))
    , m_cropName(std::move(cropName))
    , m_sourced(hydroTargetsForCrop(m_cropName))
    , m_ref(container) {
    setObjectName(QStringLiteral("hydroGrowingCard"));
    buildUi();
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(plantingByIdProvider(m_plantingId),
                 [this](const AsyncValue<std::optional<PlantingListItem>>& item) {
                     if (item.hasValue() && item.value())
                         showPlanting(item.value()->planting);
                 });
    m_ref.listen(hydroLogsProvider(m_plantingId),
                 [this](const AsyncValue<std::vector<HydroSolutionLog>>& logs) {
                     // Loading or failed counts as nothing logged.
                     m_logs = logs.hasValue() ? logs.value() : std::vector<HydroSolutionLog>{};
                     showLatest();
                     showLog();
                 });
}

void HydroGrowingCard::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    const auto frame = fillWithCareCard(this, QStringLiteral("water_drop"), s.primary, t.plantsHydroSystem());
    QFrame* card = frame.card;
    QVBoxLayout* column = frame.column;
    m_heading = frame.title;
    m_heading->setObjectName(QStringLiteral("hydroHeading"));

    m_facts = new QWidget(card);
    m_factsGrid = new QGridLayout(m_facts);
    m_factsGrid->setContentsMargins(0, 0, 0, 0);
    m_factsGrid->setHorizontalSpacing(spacing::l);
    m_factsGrid->setVerticalSpacing(spacing::xs);
    m_factsGrid->setColumnStretch(1, 1);
    column->addWidget(m_facts);

    column->addWidget(growingDivider(card));
    column->addWidget(styledLabel(t.plantsCareSolutionTargets(), TypeRole::titleSmall, card));
    m_targets = new QVBoxLayout;
    m_targets->setContentsMargins(0, 0, 0, 0);
    m_targets->setSpacing(spacing::xs);
    column->addLayout(m_targets);

    m_latest = new QVBoxLayout;
    m_latest->setContentsMargins(0, spacing::xs, 0, 0);
    m_latest->setSpacing(spacing::xs);
    column->addLayout(m_latest);
    m_guidance = careText({}, TypeRole::bodySmall, card, s.outline, false, QStringLiteral("hydroGuidance"));
    m_guidance->hide();
    column->addWidget(m_guidance);

    column->addWidget(growingDivider(card));
    auto* log = textButton(t.plantsCareLogReading(), nullptr, QStringLiteral("add"));
    log->setObjectName(QStringLiteral("logReadingButton"));
    setCompact(log);
    connect(log, &QPushButton::clicked, this, [this] {
        const auto system = m_planting ? m_planting->hydroSystem : std::nullopt;
        openLogSolutionSheet(this, m_ref.containerOrNull(), m_plantingId, system);
    });
    column->addWidget(sectionTitleWithAction(t.plantsCareSolutionLog(), log, card));
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    showLog();
}

void HydroGrowingCard::showPlanting(const std::optional<Planting>& planting) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_planting = planting;
    const bool aquaponic = m_planting && m_planting->hydroSystem == HydroSystem::aquaponics;
    m_heading->setText(aquaponic ? t.plantsHydroAquaponics() : t.plantsHydroSystem());
    showFacts();
    showTargets();
    showLatest();
    const bool guided = m_planting && m_planting->hydroSystem;
    m_guidance->setVisible(guided);
    if (guided)
        m_guidance->setText(hydroSystemGuidance(*m_planting->hydroSystem));
}

void HydroGrowingCard::showFacts() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearGrowingLayout(m_factsGrid);
    if (!m_planting)
        return;
    const auto& p = *m_planting;
    if (p.hydroSystem)
        addFactRow(m_factsGrid, t.plantsIrrSystem(), hydroSystemLabel(*p.hydroSystem),
                   QStringLiteral("factSystem"));
    addFactRow(m_factsGrid, t.plantsCareSetup(),
               growingMediumLabel(p.growingMedium.value_or(GrowingMedium::hydroponic)),
               QStringLiteral("factSetup"));
    if (p.growEnvironment)
        addFactRow(m_factsGrid, t.plantsShelterLabel(), growEnvironmentLabel(*p.growEnvironment),
                   QStringLiteral("factShelter"));
    if (p.reservoirVolume)
        addFactRow(m_factsGrid, t.plantsCareReservoir(),
                   trimmedNumber(*p.reservoirVolume) + u' ' + hydroVolumeUnitLabel(p.reservoirVolumeUnit),
                   QStringLiteral("factReservoir"));
    if (p.photoperiodHours && p.growEnvironment == GrowEnvironment::indoor)
        addFactRow(m_factsGrid, t.plantsCareLightHours(),
                   trimmedNumber(*p.photoperiodHours) + QStringLiteral(" h/day"),
                   QStringLiteral("factLightHours"));
    if (p.systemStartedDate)
        addFactRow(m_factsGrid, t.plantsCareSolutionStarted(), growingDateText(*p.systemStartedDate),
                   QStringLiteral("factStarted"));
}

void HydroGrowingCard::showTargets() {
    clearGrowingLayout(m_targets);
    const auto& s = activeColorScheme();
    if (!m_planting)
        return;
    const auto t = effectiveTargets(*m_planting, m_sourced);
    if (!t.ecMin) {
        m_targets->addWidget(careText(AppLocalizations::ofOrTemplate().plantsCareNoSourcedTargetsCrop(),
                                      TypeRole::bodySmall, this, s.outline, false,
                                      QStringLiteral("noTargets")));
        return;
    }
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing::l);
    grid->setVerticalSpacing(spacing::xs);
    grid->setColumnStretch(1, 1);
    auto* host = new QWidget(this);
    host->setLayout(grid);
    const auto band = [](const std::optional<double>& min, const std::optional<double>& max) {
        return (min ? trimmedNumber(*min) : QStringLiteral("?")) + QStringLiteral("–") +
               (max ? trimmedNumber(*max) : QStringLiteral("?"));
    };
    if (m_planting->hydroSystem != HydroSystem::aquaponics)
        addFactRow(grid, QStringLiteral("EC"), band(t.ecMin, t.ecMax) + QStringLiteral(" mS/cm"),
                   QStringLiteral("targetEc"));
    addFactRow(grid, QStringLiteral("pH"), band(t.phMin, t.phMax), QStringLiteral("targetPh"));
    m_targets->addWidget(host);

    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(spacing::s);
    captionRow->addWidget(
        careText(t.custom ? AppLocalizations::ofOrTemplate().plantsCareYourTargets()
                          : AppLocalizations::ofOrTemplate().plantsCareSuggestedForCrop(m_cropName),
                 TypeRole::bodySmall, this, s.outline, false, QStringLiteral("targetsCaption")),
        1);
    if (m_sourced) {
        auto* source = textButton(AppLocalizations::ofOrTemplate().plantsCareSource(), this);
        source->setObjectName(QStringLiteral("sourceButton"));
        setCompact(source);
        connect(source, &QPushButton::clicked, this, &HydroGrowingCard::showSource);
        captionRow->addWidget(source);
    }
    m_targets->addLayout(captionRow);
    if (!t.custom && m_sourced) {
        auto* use = tonalButton(AppLocalizations::ofOrTemplate().plantsCareUseTheseTargets(), this,
                                QStringLiteral("check"));
        use->setObjectName(QStringLiteral("useTargetsButton"));
        setCompact(use);
        connect(use, &QPushButton::clicked, this, &HydroGrowingCard::useSourcedTargets);
        auto* row = new QHBoxLayout;
        row->addWidget(use);
        row->addStretch(1);
        m_targets->addLayout(row);
    }
}

void HydroGrowingCard::showLatest() {
    clearGrowingLayout(m_latest);
    const auto latest = latestReading(m_logs);
    if (!latest || !m_planting)
        return;
    const auto& s = activeColorScheme();
    const auto t = effectiveTargets(*m_planting, m_sourced);
    m_latest->addWidget(
        styledLabel(AppLocalizations::ofOrTemplate().plantsCareLatestReading(), TypeRole::labelLarge, this));
    auto* chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("latestChips"));
    auto* flow = new FlowLayout(chips, spacing::s, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    if (latest->ec)
        flow->addWidget(readingChip(QStringLiteral("EC ") + trimmedNumber(*latest->ec),
                                    classifyReading(t.ecMin, t.ecMax, *latest->ec), QStringLiteral("ecChip"),
                                    chips));
    if (latest->ph)
        flow->addWidget(readingChip(QStringLiteral("pH ") + trimmedNumber(*latest->ph),
                                    classifyReading(t.phMin, t.phMax, *latest->ph), QStringLiteral("phChip"),
                                    chips));
    if (latest->solutionTempC)
        flow->addWidget(readingChip(trimmedNumber(*latest->solutionTempC) + QStringLiteral("°C"),
                                    HydroReadingStatus::noTarget, QStringLiteral("tempChip"), chips));
    m_latest->addWidget(chips);
    m_latest->addWidget(
        careText(AppLocalizations::ofOrTemplate().plantsCareCheckedOn(growingDateText(latest->loggedAt)),
                 TypeRole::bodySmall, this, s.outline, false, QStringLiteral("latestChecked")));
}

void HydroGrowingCard::showLog() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearGrowingLayout(m_rows);
    const auto& s = activeColorScheme();
    if (m_logs.empty()) {
        m_rows->addWidget(careText(t.plantsCareNothingLoggedYet(), TypeRole::bodySmall, this, s.outline,
                                   false, QStringLiteral("emptyLog")));
        return;
    }
    for (const auto& entry : m_logs) {
        QToolButton* close = nullptr;
        m_rows->addWidget(
            logRow(QStringLiteral("science"), entryTitle(entry), entrySubtitle(entry), this, &close));
        const QString id = entry.id;
        connect(close, &QToolButton::clicked, this, [this, id] { remove(id); });
    }
}

void HydroGrowingCard::useSourcedTargets() {
    if (!m_sourced)
        return;
    whenAnswered(
        this,
        m_ref.read(faceProvider<HydroponicsApi>())
            ->setTargets(m_plantingId, HydroTargetBand{m_sourced->ecMin, m_sourced->ecMax, m_sourced->phMin,
                                                       m_sourced->phMax}),
        [] {},
        [](const Failure& failure) {
            CrashLog::instance().log(QStringLiteral("hydro card targets"), failure.errorText);
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsCareCouldNotSaveTargets());
        });
}

void HydroGrowingCard::showSource() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_sourced)
        return;
    QString text = m_sourced->citation;
    if (m_sourced->note && !m_sourced->note->isEmpty())
        text += QStringLiteral("\n\n") + *m_sourced->note;
    showMessageDialog(window(), t.plantsCareSource(), text, t.plantsCareClose());
}

void HydroGrowingCard::remove(const QString& entryId) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!confirmDeleteDialog(window(), t.plantsCareEntryWillRemovedFrom()))
        return;
    whenAnswered(
        this, m_ref.read(faceProvider<HydroponicsApi>())->deleteSolutionEntry(entryId), [] {},
        [](const Failure& failure) {
            CrashLog::instance().log(QStringLiteral("hydro card delete"), failure.errorText);
            showSnackBarNow(SnackBarMessenger::root(),
                            AppLocalizations::ofOrTemplate().plantsCareCouldNotDeleteEntry());
        });
}

} // namespace vd
