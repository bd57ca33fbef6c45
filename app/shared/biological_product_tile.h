#pragma once

#include "data/services/advisories/public/biocontrol_entry.h"
#include "data/services/advisories/public/biofungicide_entry.h"
#include "data/services/advisories/public/inoculant_entry.h"

#include <QFrame>

namespace vd {

// One biological product: name (scientific name), OMRI and source chips, targets, the "Apply",
// "Timing" and "Notes" lines, "Where to buy" and the sources.
class BiologicalProductTile : public QFrame {
    Q_OBJECT
public:
    struct Fields {
        QString name;
        QString scientificName;
        QString targets;
        QString application;
        QString timing;
        QString notes;
        bool omri = false;
        QString sourceTag;
        QStringList sources;
        std::optional<QString> shopUrl;
    };
    explicit BiologicalProductTile(const Fields& fields, QWidget* parent = nullptr);

    // An inoculant never shows the OMRI chip or targets.
    static Fields of(const InoculantEntry& entry);
    static Fields of(const BiofungicideEntry& entry);
    static Fields of(const BiocontrolEntry& entry);
};

} // namespace vd
