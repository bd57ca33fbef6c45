#pragma once

#include "data/services/animals/public/breeding_card.h"

#include <QDateTime>
#include <QString>

namespace vd {

// An animal's traits as its weighings, births and dewormings show them. Weighings in kg or g are
// converted to pounds. Throws on a database failure.
class LivestockObservedTraits {
public:
    explicit LivestockObservedTraits(GardenDatabase& db)
        : m_db(db) {}

    ObservedLivestockMeasurements observedMeasurements(const QString& animalId);
    ObservedParasiteResistance observedParasiteResistance(const QString& animalId, const QDateTime& since);

private:
    GardenDatabase& m_db;
};

} // namespace vd
