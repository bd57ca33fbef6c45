#include "features/reports/egg_bird_rows_model.h"

namespace vd {

EggBirdRowsModel::EggBirdRowsModel(QObject* parent)
    : WindowedListModel(parent) {
    startOver(true);
}

void EggBirdRowsModel::setRows(std::vector<BirdEggSummary> rows, int firstWindow, Source source) {
    beginResetModel();
    startOver(int(rows.size()) < firstWindow);
    m_rows = std::move(rows);
    m_source = std::move(source);
    endResetModel();
}

int EggBirdRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EggBirdRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows[std::size_t(index.row())].label;
    return {};
}

bool EggBirdRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !isAtEnd() && !isBusy() && m_source && !m_rows.empty();
}

void EggBirdRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const BirdEggSummary& last = m_rows.back();
    appendWindow(m_source(EggBirdKey{last.count, last.birdId}, kWindow), m_rows, kWindow);
}

} // namespace vd
