#include "data/services/apiary/queen_cell_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/queen_cells_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

std::optional<QString> cellText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

QueenCellMutator::QueenCellMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QStringList QueenCellMutator::add(const QString& hiveId, const QueenCellDraft& draft) {
    if (draft.count > kMaxCellsAtOnce)
        throw InvalidDataException(QStringLiteral("Add at most %1 cells at once.").arg(kMaxCellsAtOnce));
    QStringList ids;
    m_db.transaction([&] {
        for (int i = 0; i < draft.count; ++i) {
            const QString id = m_newId();
            m_db.queenCells().insert(QueenCellsCompanion{.id = id,
                                                         .hiveId = hiveId,
                                                         .box = cellText(draft.box),
                                                         .frame = cellText(draft.frame),
                                                         .count = 1,
                                                         .status = draft.status});
            ids << id;
        }
    });
    return ids;
}

void QueenCellMutator::setStatus(const QString& cellId, QueenCellStatus status) {
    m_db.queenCells().update(QueenCellsCompanion{.status = status, .updatedAt = Clock::now()},
                             QStringLiteral("\"id\" = ?"), {cellId});
}

bool QueenCellMutator::remove(const QString& cellId) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("queen_cells"), cellId);
}

} // namespace vd
