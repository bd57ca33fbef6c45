/*
 * Merges a dashboard snapshot's inspections, harvests and hive events into one short list and
 * shows it as rows in a card. recentActivityLines does the merging without touching widgets, and
 * setSnapshot rebuilds the rows from its result on every call. Until the first call the card has
 * no rows and lineCount gives 0.
 */
#include "shared/recent_activity_card.h"

#include "data/helpers/honey_amounts.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {
// Falls back to the English texts when the view has no localizations, so callers need no null
// check.
const AppLocalizations& activityTexts(const QObject* view) {
    const auto* l = AppLocalizations::of(view);
    return l ? *l : lookupAppLocalizations(QStringLiteral("en"));
}
} // namespace

std::vector<ActivityLine> recentActivityLines(const DashboardSnapshot& s, const AppLocalizations& l10n) {
    std::vector<ActivityLine> lines;
    for (const auto& i : s.recentInspections)
        lines.push_back({QStringLiteral("assignment"), l10n.dashboardHiveInspection(), i.inspectedAt});
    for (const auto& h : s.recentHarvests)
        lines.push_back(
            {QStringLiteral("water_drop"),
             l10n.dashboardHoneyHarvestLabel(QString::number(h.weight, 'f', 1), honeyUnitLabel(h.unit)),
             h.harvestedAt});
    for (const auto& e : s.recentHiveEvents)
        lines.push_back({QStringLiteral("event_note"), enumName(e.eventType), e.occurredAt});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ActivityLine& a, const ActivityLine& b) { return a.at > b.at; });
    // The cut must follow the sort: of 5 inspections, 5 harvests and 5 events, the oldest 7 of all
    // 15 go, whatever their kind.
    if (lines.size() > 8)
        lines.resize(8);
    return lines;
}

RecentActivityCard::RecentActivityCard(QWidget* parent)
    : SectionCard(QString(), parent) {
    setAccessibleName(QStringLiteral("recentActivityCard"));
    setTitle(activityTexts(this).dashboardRecentActivity());
}

// Finds the rows by the object name that setSnapshot gives them, so the two names must stay the
// same.
int RecentActivityCard::lineCount() const {
    return m_lines ? static_cast<int>(m_lines->findChildren<QWidget*>(QStringLiteral("activityLine")).size())
                   : 0;
}

void RecentActivityCard::setSnapshot(const DashboardSnapshot& snapshot) {
    // Deleting the old container also deletes its rows and takes it out of the card's layout, so
    // lists don't pile up.
    if (m_lines)
        delete m_lines;
    const auto& l10n = activityTexts(this);
    const auto& c = activeColorScheme();
    m_lines = new QWidget(this);
    auto* column = new QVBoxLayout(m_lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::s);
    const auto lines = recentActivityLines(snapshot, l10n);
    for (const auto& line : lines) {
        auto* row = new QWidget(m_lines);
        row->setObjectName(QStringLiteral("activityLine"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(spacing::m);
        h->addWidget(Icons::label(line.icon, 20, c.onSurfaceVariant, row));
        h->addWidget(typeLabel(line.title, TypeRole::bodyMedium, c.onSurface, row), 1);
        // Local time decides the day shown: 23:30 UTC on 4 May reads as 5 May at UTC+2.
        h->addWidget(typeLabel(DateFormats::format(line.at.toLocalTime(), DateFormats::Skeleton::MMMd),
                               TypeRole::bodySmall, c.outline, row, true));
        column->addWidget(row);
    }
    if (lines.empty())
        column->addWidget(typeLabel(l10n.dashboardNothingYet(), TypeRole::bodyMedium, c.outline, m_lines));
    content()->addWidget(m_lines);
}

} // namespace vd
