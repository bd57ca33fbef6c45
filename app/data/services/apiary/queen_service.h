#pragma once

#include "data/services/apiary/public/queen_edit.h"
#include "data/tables/hives_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Writes of the queen screens; every one is one transaction.
class QueenService : public QueenOrigins {
public:
    using UuidSource = std::function<QString()>;
    explicit QueenService(GardenDatabase& db, UuidSource newId = {});

    // Ends the current queen and inserts the successor; the new queen's id (none without one).
    std::optional<QString> replace(const QueenReplacement& replacement);
    void edit(const QueenEdit& edit);
    // Refused once the hive has a current queen again; the new queen's id.
    QString addAfterSwarm(const QueenAfterSwarm& queen);
    // Every queen that is not this one, not one of her descendants and not introduced after her,
    // newest introduction first.
    std::vector<QueenParentOption> parentOptions(const QString& queenId);
    // The active hives other than this one (of every place), for a donor.
    std::vector<Hive> otherActiveHives(const QString& hiveId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
