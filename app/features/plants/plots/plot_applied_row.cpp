#include "features/plants/plots/plot_applied_row.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/plots/public/plot_fertilizer_texts.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/fertilizer_history_screen.h"
#include "features/plants/care/log_fertilizer_sheet.h"
#include "features/plants/plant_widgets.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/buttons.h"
#include "shared/flow_layout.h"
#include "shared/providers/app_providers.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

PlotAppliedRow::PlotAppliedRow(const Zone& plot, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
    , m_ref(container) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("plotAppliedRow"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    auto* heading = typeLabel(t.plantsAppliedSeason(), TypeRole::labelSmall, s.outline, this);
    column->addWidget(heading);
    m_text = typeLabel({}, TypeRole::bodyMedium, s.onSurface, this);
    m_text->setObjectName(QStringLiteral("plotAppliedSummary"));
    column->addWidget(m_text);
    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, spacing::s, spacing::xs);
    auto* log = outlinedButton(t.plantsLogFertilizerApplied(), buttons, QStringLiteral("add"));
    log->setObjectName(QStringLiteral("logFertilizerButton"));
    setCompact(log);
    connect(log, &QPushButton::clicked, this, &PlotAppliedRow::openSheet);
    flow->addWidget(log);
    m_history = textButton(t.plantsViewHistory(), buttons, QStringLiteral("history"));
    m_history->setObjectName(QStringLiteral("fertilizerHistoryButton"));
    setCompact(m_history);
    connect(m_history, &QPushButton::clicked, this, &PlotAppliedRow::openHistory);
    flow->addWidget(m_history);
    column->addWidget(buttons);
    show(std::nullopt);
    if (!m_ref.hasContainer())
        return;
    m_ref.listen(userProfileProvider, [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
        m_units = profile.hasValue() && profile.value() ? profile.value()->units : Units::imperial;
        show(m_summary);
    });
    m_ref.listen(
        fertSeasonSummaryProvider({PlotFertilizerTexts::appliedArea(m_plot), m_plot.id, EntityType::zone}),
        [this](const AsyncValue<FertSeasonSummary>& value) {
            // Loading or failed reads as nothing logged, without the history button.
            show(value.hasValue() && !value.hasError() ? std::optional(value.value()) : std::nullopt);
        });
}

QString PlotAppliedRow::summaryText() const {
    return m_text->text();
}

void PlotAppliedRow::show(const std::optional<FertSeasonSummary>& summary) {
    m_summary = summary;
    m_text->setText(PlotFertilizerTexts::applied(summary, propertyNow().date().year(), m_units));
    m_history->setVisible(summary && summary->applicationCount > 0);
}

void PlotAppliedRow::openSheet() {
    if (!m_ref.hasContainer())
        return;
    FertTarget target{.targetType = EntityType::zone,
                      .targetId = m_plot.id,
                      .areaSqft = PlotFertilizerTexts::appliedArea(m_plot),
                      .label = m_plot.name};
    // The summary follows the table, so the sheet's answer is not needed here.
    openLogFertilizerSheet(this, &m_ref.container(), {target}, std::nullopt);
}

void PlotAppliedRow::openHistory() {
    if (!m_ref.hasContainer())
        return;
    pushPage(this, new FertilizerHistoryScreen(EntityType::zone, m_plot.id, m_plot.name, &m_ref.container()));
}

} // namespace vd
