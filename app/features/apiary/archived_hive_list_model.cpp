#include "features/apiary/archived_hive_list_model.h"

#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace vd {

ArchivedHiveListModel::ArchivedHiveListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void ArchivedHiveListModel::setHives(std::vector<Hive> hives) {
    // The rows both lists start and end with stay; the part between them is replaced.
    const std::size_t oldSize = m_hives.size(), newSize = hives.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && m_hives[head].id == hives[head].id)
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           m_hives[oldSize - 1 - tail].id == hives[newSize - 1 - tail].id)
        ++tail;
    std::vector<int> changed;
    for (std::size_t i = 0; i < head; ++i)
        if (!(m_hives[i] == hives[i]))
            changed.push_back(int(i));
    for (std::size_t i = 0; i < tail; ++i)
        if (!(m_hives[oldSize - 1 - i] == hives[newSize - 1 - i]))
            changed.push_back(int(newSize - 1 - i));
    if (oldSize - head - tail > 0) {
        beginRemoveRows({}, int(head), int(oldSize - tail - 1));
        m_hives.erase(m_hives.begin() + std::ptrdiff_t(head),
                      m_hives.begin() + std::ptrdiff_t(oldSize - tail));
        endRemoveRows();
    }
    if (newSize - head - tail > 0) {
        beginInsertRows({}, int(head), int(newSize - tail - 1));
        m_hives.insert(m_hives.begin() + std::ptrdiff_t(head), hives.begin() + std::ptrdiff_t(head),
                       hives.begin() + std::ptrdiff_t(newSize - tail));
        endInsertRows();
    }
    m_hives = std::move(hives);
    for (const int row : changed)
        Q_EMIT dataChanged(index(row), index(row));
}

int ArchivedHiveListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_hives.size());
}

QVariant ArchivedHiveListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Hive& h = hive(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return h.name;
    case HiveIdRole:
        return h.id;
    case SubtitleRole: {
        const QString reason = h.archivedReason ? HiveTexts::archivedReason(*h.archivedReason) : QString();
        return AppLocalizations::ofOrTemplate().hiveArchivedSince(reason, HiveTexts::date(h.updatedAt));
    }
    default:
        return {};
    }
}

} // namespace vd
