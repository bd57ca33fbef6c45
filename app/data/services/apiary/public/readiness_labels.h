#pragma once

#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/winter_readiness.h"

#include <QString>
#include <QStringList>

namespace vd {

class AppLocalizations;

// The words of the winter and dearth readiness reads, shared by the hive page and the reports.
class ReadinessLabels {
public:
    static QString verdict(const AppLocalizations& t, WinterReadinessVerdict verdict);
    static QString winterFactor(const AppLocalizations& t, WinterReadinessFactor factor);
    static QString dearthFactor(const AppLocalizations& t, DearthReadinessFactor factor);
    // The reasons, then the notes on the data.
    static QStringList winterReasons(const AppLocalizations& t, const HiveWinterReadiness& row);
    static QStringList dearthReasons(const AppLocalizations& t, const HiveDearthReadiness& row);
};

} // namespace vd
