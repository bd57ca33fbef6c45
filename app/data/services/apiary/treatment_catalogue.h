#pragma once

#include "data/enums.h"
#include "data/tables/treatment_types_table.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A reapply schedule: how many applications in the series and how many days apart.
struct TreatmentCadence {
    std::optional<int> count;
    std::optional<int> intervalDays;
    bool isEmpty() const { return !count && !intervalDays; }
    friend bool operator==(const TreatmentCadence&, const TreatmentCadence&) = default;
};

// The treatment catalogue: the treatment_types rows every hive and animal form chooses from.
class TreatmentCatalogue {
public:
    explicit TreatmentCatalogue(GardenDatabase& db)
        : m_db(db) {}

    // Every entry for one kind of target, by name.
    std::vector<TreatmentType> forKind(TreatmentTargetKind kind) const;
    std::optional<TreatmentType> find(const QString& id) const;
    // The cadence saved with the newest application of this treatment that had one.
    TreatmentCadence lastUsedCadence(const QString& treatmentTypeId) const;
    // Adds the user's own entry; its id.
    QString addUserTreatment(const QString& name, TreatmentTargetKind kind) const;

    // The entry's citations; none for absent, empty or malformed JSON, or JSON that is no array.
    static QStringList sources(const TreatmentType& entry);
    // Only with both a count and an interval does an entry carry a sourced cadence.
    static std::optional<TreatmentCadence> sourcedCadence(const TreatmentType& entry);

private:
    GardenDatabase& m_db;
};

} // namespace vd
