#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// A garden pest known by its iNaturalist taxon.
struct PestCatalogEntry {
    qint64 taxonId = 0;
    QString name;
    QStringList hostCrops;                   // lower case; empty: a general feeder, counts for every crop
    std::optional<QString> carriesDiseaseId; // a disease catalogue id
    QString taxonClass;                      // Insecta, Arachnida or Mollusca
};

} // namespace vd
