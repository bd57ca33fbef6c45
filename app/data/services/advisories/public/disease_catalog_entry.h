#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// One plant disease or disorder of the built-in catalogue. A logged disease stores its `id`.
struct DiseaseCatalogEntry {
    QString id; // host group first, e.g. "tomato-early-blight"
    QString commonName;
    std::optional<QString> pathogen; // none for disorders and some viruses
    std::optional<QString> eppoCode; // upper case
    std::vector<qint64> inatTaxonIds;
    std::vector<PlantUse> plantUses; // empty: every use
    QStringList hostCrops;           // lower case; empty: not tied to particular crops
    QStringList symptoms;
    QStringList culturalControls;
    QStringList organicTreatments;
    QStringList conventionalTreatments;
    QString sourceUrl;
    std::optional<std::vector<int>> peakMonths; // 1-12
    int leadDays = 14;
};

} // namespace vd
