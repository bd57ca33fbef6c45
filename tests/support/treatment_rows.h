#pragma once

#include "data/db/garden_database.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"

#include <QDateTime>
#include <QString>

namespace vd::test {

// A treatment type with its per-species withdrawals, given once to one flock or animal.
struct GivenTreatment {
    QString typeId;
    QString name;
    TreatmentTargetKind kind;
    QString withdrawalsJson; // e.g. [{"species":"chicken","meat":7,"eggs":14}]
    EntityType targetType;
    QString targetId;
    QDateTime appliedAt;
};

inline void addGivenTreatment(GardenDatabase& db, const GivenTreatment& t) {
    db.treatmentTypes().insert(TreatmentTypesCompanion{
        .id = t.typeId, .name = t.name, .targetKind = t.kind, .withdrawalsJson = t.withdrawalsJson});
    db.treatments().insert(TreatmentsCompanion{.id = t.typeId + QStringLiteral("-dose"),
                                               .targetType = t.targetType,
                                               .targetId = t.targetId,
                                               .treatmentTypeId = t.typeId,
                                               .appliedAt = t.appliedAt});
}

} // namespace vd::test
