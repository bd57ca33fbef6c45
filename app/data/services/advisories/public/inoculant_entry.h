#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// A soil inoculant of the biologicals catalogue.
struct InoculantEntry {
    QString id;
    QString commonName;
    QString scientificName;
    QStringList targetCrops; // lower case
    QString application;
    QString timing;
    QString notes;
    QString sourceTag;
    QStringList sources;
    std::optional<QString> amazonSearch;
};

} // namespace vd
