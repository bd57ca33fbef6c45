#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "shared/dashboard_card.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace vd {

class AppLocalizations;

// One line of the recent-activity card.
struct ActivityLine {
    QString icon;
    QString title;
    QDateTime at;
};

// The newest inspections, harvests and hive events of a snapshot merged, newest first (equal
// times keep that order), at most eight.
std::vector<ActivityLine> recentActivityLines(const DashboardSnapshot& snapshot,
                                              const AppLocalizations& l10n);

// "Recent activity": the lines above, or "Nothing yet.".
class RecentActivityCard : public SectionCard {
    Q_OBJECT
public:
    explicit RecentActivityCard(QWidget* parent = nullptr);
    void setSnapshot(const DashboardSnapshot& snapshot);
    int lineCount() const;

private:
    QWidget* m_lines = nullptr;
};

} // namespace vd
