#include "features/plants/import/import_review_group_model.h"

#include "features/plants/import/import_review_model.h"

#include <QHash>
#include <QTimer>

namespace vd {

ImportReviewGroupModel::ImportReviewGroupModel(ImportReviewModel* rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(rows) {
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &ImportReviewGroupModel::rebuildSoon);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &ImportReviewGroupModel::rebuildSoon);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &ImportReviewGroupModel::rebuildSoon);
    rebuild();
}

QString ImportReviewGroupModel::keyOf(const QString& written) {
    return written.simplified().toCaseFolded();
}

void ImportReviewGroupModel::rebuildSoon() {
    if (m_due)
        return;
    m_due = true;
    QTimer::singleShot(0, this, [this] {
        if (m_due)
            rebuild();
    });
}

void ImportReviewGroupModel::rebuild() {
    m_due = false;
    std::vector<ReviewNameGroup> groups;
    QHash<QString, std::size_t> byKey;
    const auto& rows = m_rows->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ReviewRow& row = rows[i];
        const QString key = keyOf(row.written);
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            it = byKey.insert(key, groups.size());
            groups.push_back({row.written, row.heading(), false, row.match.tier, row.isNewCrop(), {}});
        }
        ReviewNameGroup& group = groups[*it];
        group.rows.push_back(static_cast<int>(i));
        if (group.rows.size() > 1) {
            group.mixed = group.mixed || row.heading() != group.heading;
            if (matchSureness(row.match.tier) < matchSureness(group.tier))
                group.tier = row.match.tier;
            group.newCrop = group.newCrop || row.isNewCrop();
        }
    }
    const bool sameShape =
        groups.size() == m_groups.size() &&
        std::equal(groups.begin(), groups.end(), m_groups.begin(),
                   [](const auto& a, const auto& b) { return keyOf(a.written) == keyOf(b.written); });
    if (sameShape) {
        m_groups = std::move(groups);
        if (!m_groups.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    m_groups = std::move(groups);
    endResetModel();
}

int ImportReviewGroupModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

QVariant ImportReviewGroupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReviewNameGroup& g = group(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return g.written;
    case HeadingRole:
        return g.heading;
    case CountRole:
        return static_cast<int>(g.rows.size());
    case TierRole:
        return static_cast<int>(g.tier);
    case NewCropRole:
        return g.newCrop;
    case MixedRole:
        return g.mixed;
    default:
        return {};
    }
}

} // namespace vd
