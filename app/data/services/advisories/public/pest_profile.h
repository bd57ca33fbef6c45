#pragma once

#include <QString>
#include <QStringList>

namespace vd {

// Ordered: alerts rank by it.
enum class PestSeverity { low, medium, high };

// A built-in pest described by its names, the crops it attacks and how to deal with it, with the
// fact sheet the advice is based on.
struct PestProfile {
    QString commonName = {};
    QStringList latinNames = {}; // binomials, or single names of a genus, tribe or family
    QStringList hostCrops = {};  // lower case, general words (fruit tree, asian greens) included
    PestSeverity severity = PestSeverity::medium;
    QString advice = {};
    QString sourceUrl = {};
    QString sourceName = {}; // the publisher's short name shown beside the link
    // The link is the publisher's home or section page, not a fact sheet on this pest.
    bool sourceIsGeneral = false;
};

} // namespace vd
