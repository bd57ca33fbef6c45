#pragma once

#include "data/tables/birds_table.h"
#include "data/tables/livestock_table.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The two generations above an animal, as a pedigree shows them. A parent id that names no row,
// or names the animal itself (a record that loops back to it), reads as not recorded.
template <class Row> struct PedigreeAncestors {
    std::optional<Row> mother{};
    std::optional<Row> father{};
    std::optional<Row> mothersMother{};
    std::optional<Row> mothersFather{};
    std::optional<Row> fathersMother{};
    std::optional<Row> fathersFather{};
    bool operator==(const PedigreeAncestors&) const = default;
};

using BirdAncestors = PedigreeAncestors<Bird>;
using LivestockAncestors = PedigreeAncestors<LivestockData>;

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
