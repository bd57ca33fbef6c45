#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vd {

// A biological pest control of the biologicals catalogue.
struct BiocontrolEntry {
    QString id;
    QString commonName;
    QString scientificName;
    QString targets;                // free text of what it controls
    QStringList targetPestKeywords; // lower case
    QString application;
    QString timing;
    QString notes;
    bool omriApproved = false;
    QString sourceTag; // "SYNTHESIZED" when the file gives none
    QStringList sources;
    std::optional<QString> amazonSearch; // product search text for a shopping link
};

} // namespace vd
