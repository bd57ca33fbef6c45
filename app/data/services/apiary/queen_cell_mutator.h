#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Cells to add to a hive at once, each its own row.
struct QueenCellDraft {
    std::optional<QString> box{};
    std::optional<QString> frame{};
    int count = 1;
    QueenCellStatus status = QueenCellStatus::developing;
};

// The queen cells the inspection form's cell list writes the moment the keeper acts.
class QueenCellMutator {
public:
    using UuidSource = std::function<QString()>;
    // More at once is surely a typing slip.
    static constexpr int kMaxCellsAtOnce = 30;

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
