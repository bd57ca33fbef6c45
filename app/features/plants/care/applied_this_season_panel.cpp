/*
 * Shows how often a planting was fed this year and opens the log sheet or the history page for it.
 * Two provider subscriptions feed one label: the user profile sets the units and the season
 * summary sets the figures, and both redraw through show(). The last summary is kept so that a
 * change of units can redraw it without a new read. Both buttons first read the plant's name
 * asynchronously and open their target only once it arrives.
 */
#include "features/plants/care/applied_this_season_panel.h"
#include "l10n/app_localizations.h"

#include "data/helpers/units.h"
#include "data/services/care/public/care_api.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/care_style.h"
#include "features/plants/care/fertilizer_history_screen.h"
#include "features/plants/care/log_fertilizer_sheet.h"
#include "features/plants/plant_widgets.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Reads the plant's name on the data thread, then goes on with it while `context` lives.
void withPlantLabel(QObject* context, ProviderContainer& container, const QString& plantingId,
                    std::function<void(const QString&)> then) {
    // A crop without a name is passed on as an empty string, which each caller replaces in its own
    // way. On failure `then` is not called, so nothing opens and a snack bar tells the user why.
    whenAnswered(
        context, container.read(faceProvider<CareApi>())->careContext(plantingId),
        [then = std::move(then)](const PlantingCropContext& care) {
            then(care.cropName().value_or(QString()));
        },
        [](const Failure& failure) { showSnackBarNow(SnackBarMessenger::root(), readFailedText(failure)); });
}

} // namespace

AppliedThisSeasonPanel::AppliedThisSeasonPanel(QString plantingId, ProviderContainer* container,
                                               QWidget* parent)
    : QWidget(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("appliedThisSeasonPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(careCaption(t.plantsCareAppliedSeason(), this));
    m_text = careText({}, TypeRole::bodyMedium, this, {}, false, QStringLiteral("appliedSummary"));
    column->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::s);
    auto* log = outlinedButton(t.plantsCareLogFertilizerApplied(), this, QStringLiteral("add"));
    log->setObjectName(QStringLiteral("logFertilizerButton"));
    setCompact(log);
    connect(log, &QPushButton::clicked, this, &AppliedThisSeasonPanel::openSheet);
    m_history = textButton(t.plantsCareViewHistory(), this, QStringLiteral("history"));
    m_history->setObjectName(QStringLiteral("fertilizerHistoryButton"));
    setCompact(m_history);
    connect(m_history, &QPushButton::clicked, this, &AppliedThisSeasonPanel::openHistory);
    buttons->addWidget(log);
    buttons->addWidget(m_history);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Fills the label before any provider has answered; without a container this state stays.
    show(std::nullopt);
    if (!m_ref.hasContainer())
        return;
    // Imperial stands in while the profile is loading, failed or absent. The stored summary is
    // then redrawn, as its text depends on the units.
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
        show(m_summary);
    });
    m_ref.listen(fertSeasonSummaryProvider({std::nullopt, m_plantingId, EntityType::planting}),
                 [this](const AsyncValue<FertSeasonSummary>& value) {
                     // An error counts as no summary even if the value still carries earlier data,
                     // so the figures and the history button go away together.
                     show(value.hasValue() && !value.hasError() ? std::optional(value.value())
                                                                : std::nullopt);
                 });
}

// Takes the year and units as arguments and reads no panel state, so the result depends only on
// its input and the current language.
QString AppliedThisSeasonPanel::summaryText(const std::optional<FertSeasonSummary>& summary, int year,
                                            Units units) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!summary || summary->applicationCount <= 0)
        return t.plantsCareNoFertilizerLoggedYet(year);
    QString text = summary->applicationCount == 1 ? t.plantsCareFedOnceYear(year)
                                                  : t.plantsCareFedTimesYear(summary->applicationCount, year);
    // With no known nitrogen the amount is left out and only the count is shown.
    if (summary->totalLbN > 0) {
        text += QStringLiteral(" · ");
        // Marks the total as approximate when part of it came through fertigation or some feeding
        // has unknown nitrogen: 0.45 lb then reads "≈0.45 lb N" instead of "0.45 lb N".
        if (summary->fertigationLbN > 0 || summary->hasUnknownN)
            text += QStringLiteral("≈");
        text += formatAppliedNutrientLb(units, summary->totalLbN);
    }
    return text;
}

void AppliedThisSeasonPanel::show(const std::optional<FertSeasonSummary>& summary) {
    m_summary = summary;
    // The year is taken in local time on each redraw. At 02:00 UTC on 1 January 2027, a user five
    // hours behind UTC still sees 2026.
    m_text->setText(summaryText(summary, Clock::now().toLocalTime().date().year(), m_units));
    // Same condition as in summaryText, so the button is hidden exactly when the text says nothing
    // was logged.
    m_history->setVisible(summary && summary->applicationCount > 0);
}

void AppliedThisSeasonPanel::openSheet() {
    if (!m_ref.hasContainer())
        return;
    withPlantLabel(this, m_ref.container(), m_plantingId, [this](const QString& label) {
        // Checked again because the name arrives later, and the container may have gone in the
        // meantime.
        if (!m_ref.hasContainer())
            return;
        // The sheet accepts a list of targets and gets just this planting; an unnamed crop is
        // passed as no label, not as an empty one.
        FertTarget target{.targetType = EntityType::planting,
                          .targetId = m_plantingId,
                          .areaSqft = std::nullopt,
                          .label = label.isEmpty() ? std::nullopt : std::optional(label)};
        // The summary follows the table, so the sheet's answer is not needed here.
        openLogFertilizerSheet(this, &m_ref.container(), {target}, std::nullopt);
    });
}

void AppliedThisSeasonPanel::openHistory() {
    if (!m_ref.hasContainer())
        return;
    withPlantLabel(this, m_ref.container(), m_plantingId, [this](const QString& label) {
        if (!m_ref.hasContainer())
            return;
        // The page needs a title, so an unnamed crop falls back to the general plant title.
        pushPage(this, new FertilizerHistoryScreen(
                           EntityType::planting, m_plantingId,
                           label.isEmpty() ? AppLocalizations::ofOrTemplate().plantsDetailTitle() : label,
                           &m_ref.container()));
    });
}

} // namespace vd
