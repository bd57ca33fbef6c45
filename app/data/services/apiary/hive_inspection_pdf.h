#pragma once

#include "data/helpers/units.h"
#include "data/tables/hive_inspections_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

// One year of a hive for the report's year-over-year table.
struct HiveReportYear {
    int year = 0;
    // Harvests of that year in one unit (mass when any mass was logged).
    double honeyTotal = 0;
    QString honeyUnit{};
    bool honeyMixed = false;
    std::optional<double> mitesMean{};
    int mitesCount = 0;
    std::optional<double> broodMean{};
    int broodCount = 0;
    std::optional<double> temperamentMean{};
    int temperamentCount = 0;
    friend bool operator==(const HiveReportYear&, const HiveReportYear&) = default;
};

struct HiveInspectionReport {
    QString hiveName{};
    // Oldest first: the newest 500 from the start on.
    std::vector<HiveInspection> inspections{};
    // Oldest year first; every year of the hive, whatever the start.
    std::vector<HiveReportYear> years{};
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
