#include "features/apiary/honey_share_model.h"

#include "l10n/app_localizations.h"
#include "shared/theme.h"

namespace vd {

HoneyShareModel::HoneyShareModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void HoneyShareModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_flagged.clear();
    endResetModel();
}

bool HoneyShareModel::setShareText(const QString& hiveId, const QString& text) {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].hiveId == hiveId)
            return setData(index(int(i), shareColumn), text, Qt::EditRole);
    return false;
}

void HoneyShareModel::setFlagged(const QSet<QString>& hiveIds) {
    m_flagged = hiveIds;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, shareColumn));
}

int HoneyShareModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HoneyShareModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

QVariant HoneyShareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const bool share = index.column() == shareColumn;
    switch (role) {
    case Qt::DisplayRole:
        if (!share)
            return row.name;
        return row.text.trimmed().isEmpty() ? QString() : row.text.trimmed() + QStringLiteral(" %");
    case Qt::EditRole:
        return share ? row.text : row.name;
    case Qt::TextAlignmentRole:
        return share ? int(Qt::AlignTrailing | Qt::AlignVCenter) : int(Qt::AlignLeading | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (share && m_flagged.contains(row.hiveId))
            return activeColorScheme().error;
        return {};
    case Qt::ToolTipRole:
        if (share && m_flagged.contains(row.hiveId))
            return AppLocalizations::ofOrTemplate().honeyNotANumber();
        return {};
    default:
        return {};
    }
}

bool HoneyShareModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != shareColumn || std::size_t(index.row()) >= m_rows.size())
        return false;
    Row& row = m_rows[std::size_t(index.row())];
    row.text = value.toString();
    m_flagged.remove(row.hiveId);
    Q_EMIT dataChanged(index, index);
    Q_EMIT sharesEdited();
    return true;
}

Qt::ItemFlags HoneyShareModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == shareColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant HoneyShareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    return section == nameColumn ? t.honeyShareHive() : t.honeyShareColumn();
}

} // namespace vd
