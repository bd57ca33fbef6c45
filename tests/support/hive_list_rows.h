#pragma once

// What the Hives tab's list shows, read from its model: the rows as a shape ("[North · 3]" for a
// header, the hive id for a card) and a card's texts by hive id.
#include "features/apiary/hive_list_model.h"
#include "features/apiary/hive_list_view.h"

#include <QStringList>
#include <QWidget>

namespace vd::test {

inline const HiveListModel* hiveListModel(const QWidget* screen) {
    const auto* view = screen ? screen->findChild<HiveListView*>(QStringLiteral("hiveList")) : nullptr;
    return view ? qobject_cast<const HiveListModel*>(view->model()) : nullptr;
}

inline QStringList hiveListShape(const QWidget* screen) {
    QStringList out;
    if (const HiveListModel* model = hiveListModel(screen))
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row);
            out << (at.data(HiveListModel::HeaderRole).toBool()
                        ? QStringLiteral("[%1 %2]").arg(at.data().toString(),
                                                        at.data(HiveListModel::SectionCountRole).toString())
                        : at.data(HiveListModel::HiveIdRole).toString());
        }
    return out;
}

// The ids of the cards, sorted.
inline QStringList hiveListCardIds(const QWidget* screen) {
    QStringList ids;
    for (const QString& row : hiveListShape(screen))
        if (!row.startsWith(u'['))
            ids << row;
    ids.sort();
    return ids;
}

// A role of a hive's card; invalid without that card.
inline QVariant hiveCardData(const QWidget* screen, const QString& hiveId, int role) {
    if (const HiveListModel* model = hiveListModel(screen))
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row);
            if (!at.data(HiveListModel::HeaderRole).toBool() &&
                at.data(HiveListModel::HiveIdRole).toString() == hiveId)
                return at.data(role);
        }
    return {};
}

} // namespace vd::test
