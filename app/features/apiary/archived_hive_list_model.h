#pragma once

#include "data/services/apiary/public/archived_hives_window.h"

#include <QAbstractListModel>
#include <vector>

namespace vd {

// The archived hives as far as their list has read them, in its order. A new list of hives moves
// rows (the part that changed is removed and inserted, rows that stay are told when they change),
// so the view keeps its place as a window is read again or the next one comes in.
class ArchivedHiveListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles {
        HiveIdRole = Qt::UserRole + 1,
        SubtitleRole // the archive reason and day
    };
    explicit ArchivedHiveListModel(QObject* parent = nullptr);

    void setHives(std::vector<Hive> hives);
    const Hive& hive(int row) const { return m_hives[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Hive> m_hives;
};

} // namespace vd
