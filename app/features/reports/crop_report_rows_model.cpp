#include "features/reports/crop_report_rows_model.h"

namespace vd {

CropReportRowsModel::CropReportRowsModel(QObject* parent)
    : WindowedListModel(parent) {}

void CropReportRowsModel::setSource(Source source) {
    m_source = std::move(source);
    beginResetModel();
    startOver(false);
    m_rows.clear();
    m_loaded = false;
    endResetModel();
    read(std::nullopt);
}

int CropReportRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CropReportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlantingWithContext& p = m_rows[std::size_t(index.row())].planting;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case TitleRole:
        return p.displayName();
    case IdRole:
        return p.planting.id;
    default:
        return {};
    }
}

bool CropReportRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_loaded && !isAtEnd() && !isBusy();
}

void CropReportRowsModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        read(m_rows.back().key);
}

void CropReportRowsModel::read(std::optional<CropRowKey> after) {
    if (m_source)
        appendWindow(m_source(std::move(after), kWindow), m_rows, kWindow, [this] { m_loaded = true; });
}

} // namespace vd
