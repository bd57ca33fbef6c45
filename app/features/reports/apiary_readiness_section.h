#pragma once

#include "data/helpers/units.h"
#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "shared/report_frame.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;

namespace vd {

class AppLocalizations;

// One hive's line of a readiness section, in words.
struct ReadinessHiveLine {
    QString name{};
    WinterReadinessVerdict verdict = WinterReadinessVerdict::needsCheck;
    // Empty for a hive that needs a check.
    QString stores{};
    // Reasons, then notes, joined by " · ".
    QString reasons{};
};

enum class ReadinessKind { winter, dearth };

// "Winter readiness" or "Summer dearth readiness" of the apiary report: the hives, the worst
// first, six at a time behind a "Show N more" button, or, with two yards or more summed up, one
// block per yard. The expanded flag is the report's, so a rebuild with new data keeps it.
class ApiaryReadinessSection : public ReportSectionCard {
    Q_OBJECT
public:
    static constexpr int kShownRows = 6;

    ApiaryReadinessSection(const std::vector<HiveWinterReadiness>& rows,
                           const std::vector<WinterReadinessYardSummary>& yards, UnitSystem units,
                           bool expanded, QWidget* parent);
    ApiaryReadinessSection(const std::vector<HiveDearthReadiness>& rows,
                           const std::vector<DearthReadinessYardSummary>& yards, UnitSystem units,
                           bool expanded, QWidget* parent);

    bool expanded() const { return m_expanded; }
    // None when every row shows or the yards are summed up.
    QPushButton* toggleButton() const { return m_toggle; }
    // The hive names shown, in order (tests).
    QStringList shownHives() const;

    static QColor verdictColor(WinterReadinessVerdict verdict);
    // The line's end side as an absolute alignment, for figures at the end of a row.
    static Qt::Alignment endAlignment();
    // A card of the report: its heading in capitals on one line.
    static void keepTitleOnOneLine(ReportSectionCard* card);
    static QString winterStoresText(const AppLocalizations& t, const HiveWinterReadiness& row,
                                    UnitSystem units);
    static QString dearthStoresText(const AppLocalizations& t, const HiveDearthReadiness& row,
                                    UnitSystem units);
    static QString yardCountsText(const AppLocalizations& t, const WinterReadinessYardSummary& yard);

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    ApiaryReadinessSection(ReadinessKind kind, std::vector<ReadinessHiveLine> lines,
                           std::vector<WinterReadinessYardSummary> yards, QString note, bool expanded,
                           QWidget* parent);
    void showLines();
    QWidget* hiveLine(const ReadinessHiveLine& line);
    QWidget* yardBlock(const WinterReadinessYardSummary& yard);

    std::vector<ReadinessHiveLine> m_lines;
    bool m_expanded;
    QWidget* m_list = nullptr;
    QPushButton* m_toggle = nullptr;
};

} // namespace vd
