#pragma once

#include "data/helpers/units.h"
#include "data/services/apiary/public/hive_trends.h"
#include "data/tables/hive_inspections_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

struct HiveInspectionReport {
    QString hiveName{};
    // Oldest first: the newest 500 from the start on.
    std::vector<HiveInspection> inspections{};
    // Every year of the hive, whatever the start.
    HiveYearlyRollup years{};
    UnitSystem units{};
};

// A hive's inspection history as a PDF: its year-over-year table and one block per inspection,
// newest first, with the observations recorded and the weather at the time.
class HiveInspectionPdf {
public:
    static constexpr int kMaxInspections = 500;
    // A hive's part of a file name stays well inside the file system's limit.
    static constexpr int kMaxNamePart = 80;

    static HiveInspectionReport gather(GardenDatabase& db, const QString& hiveId,
                                       const std::optional<QDateTime>& start);
    static QByteArray build(const HiveInspectionReport& report, const AppLocalizations& texts,
                            const QDate& today);
    // "verdamira-north-yard-2-": the name lower-cased, blanks and characters a file name cannot
    // hold as "-", capped.
    static QString filePrefix(const QString& hiveName);
    // Writes the report file, removing the hive's earlier ones; its path.
    static QString write(const HiveInspectionReport& report, const AppLocalizations& texts,
                         const QDateTime& now);

    static std::optional<QString> pestList(const std::optional<QString>& json);
    static std::optional<QString> weatherLine(const AppLocalizations& texts,
                                              const std::optional<QString>& json, UnitSystem units);
};

} // namespace vd
