#pragma once

#include "data/services/animals/public/pedigree_ancestors.h"

#include <QSet>
#include <QString>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads behind the pedigree screens: at most six look-ups by primary key for the ancestors,
// whatever their status or place; the offspring are the rows naming the animal as a parent.
class PedigreeReads {
public:
    explicit PedigreeReads(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& birdTables();
    BirdAncestors birdAncestors(const Bird& subject);
    LivestockAncestors livestockAncestors(const LivestockData& subject);
    // Most recently acquired first, of any status and place.
    std::vector<Bird> birdOffspring(const QString& birdId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
