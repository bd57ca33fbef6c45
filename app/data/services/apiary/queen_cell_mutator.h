#pragma once

#include "data/services/apiary/public/queen_cell_draft.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The queen cells the inspection form's cell list writes the moment the keeper acts.
class QueenCellMutator {
public:
    using UuidSource = std::function<QString()>;
    static constexpr int kMaxCellsAtOnce = QueenCellDraft::kMaxCellsAtOnce;

    explicit QueenCellMutator(GardenDatabase& db, UuidSource newId = {});

    // All in one transaction; the new ids, in order (none for a count of 0 or less). Over the cap
    // refused.
    QStringList add(const QString& hiveId, const QueenCellDraft& draft);
    void setStatus(const QString& cellId, QueenCellStatus status);
    // Deleted with a tombstone that carries the row.
    bool remove(const QString& cellId);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
