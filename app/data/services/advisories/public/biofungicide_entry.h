#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// A biofungicide of the biologicals catalogue.
struct BiofungicideEntry {
    QString id;
    QString commonName;
    QString scientificName;
    QString targets;
    QStringList targetCrops; // lower case
    QString application;
    QString timing;
    QString notes;
    bool omriApproved = false;
    QString sourceTag;
    QStringList sources;
    std::optional<QString> amazonSearch;
};

} // namespace vd
