#pragma once

#include "data/services/catalogue/public/catalogue_browse.h"

#include <QAbstractItemModel>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

// The browser's crops as top-level rows and their varieties as children.
class CatalogueTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        GrowingRole,      // bool
        NativeStatusRole, // int of NativeStatus, or invalid
        NutrientRole,     // the pill text, or invalid
        IsVarietyRole,
    };

    explicit CatalogueTreeModel(QObject* parent = nullptr);

    // `snapshot` must outlive the rows (the model keeps it).
    void setRows(std::shared_ptr<const CatalogueSnapshot> snapshot, std::vector<CatalogueCropRow> rows,
                 std::optional<QString> nameRegion, std::optional<QString> nutrientKey);
    const CatalogueCropRow* cropAt(const QModelIndex& index) const;
    // The crop and the variety of a variety row.
    std::optional<std::pair<Crop, Variety>> varietyAt(const QModelIndex& index) const;
    // The top-level row of the crop with this id, if shown.
    QModelIndex indexOfCrop(const QString& cropId) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QVariant cropData(const CatalogueCropRow& row, int role) const;
    QVariant varietyData(const CatalogueCropRow& row, const Variety& variety, int role) const;

    std::shared_ptr<const CatalogueSnapshot> m_snapshot;
    std::vector<CatalogueCropRow> m_rows;
    std::optional<QString> m_region;
    std::optional<QString> m_nutrientKey;
};

} // namespace vd
