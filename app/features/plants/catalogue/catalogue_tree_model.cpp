/*
 * Serves crops and their varieties to a view as a two-level tree, built from a row list and a
 * snapshot that setRows replaces together. An index carries its level and its parent in the
 * internal id instead of a pointer, so index() and parent() need only arithmetic and cropAt()
 * turns an index of either level back into its crop row. data() finds the crop first, then hands
 * the role to cropData or varietyData by level. Row numbers and ids are positions in m_rows, so an
 * index means nothing after the next reset.
 */
#include "features/plants/catalogue/catalogue_tree_model.h"

#include "data/services/catalogue/public/variety_facts.h"
#include "data/services/natives/public/native_name_key.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "l10n/app_localizations.h"
#include "shared/crop_icons/crop_icons.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QIcon>
#include <QLocale>

namespace vd {

namespace {
// Internal id of a top-level index. A variety stores its crop's row plus one, so even a variety
// under the first crop has id 1 and is never taken for a crop.
constexpr quintptr kCropRow = 0;

// Raises only the first character and leaves the rest as typed: " san Marzano" becomes "San
// Marzano". Blank text comes back empty.
QString firstUpper(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.left(1).toUpper() + trimmed.mid(1);
}
} // namespace

CatalogueTreeModel::CatalogueTreeModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void CatalogueTreeModel::setRows(std::shared_ptr<const CatalogueSnapshot> snapshot,
                                 std::vector<CatalogueCropRow> rows, std::optional<QString> nameRegion,
                                 std::optional<QString> nutrientKey) {
    // All four members change inside one reset, so a view never combines new rows with the old
    // snapshot, region or nutrient.
    beginResetModel();
    m_snapshot = std::move(snapshot);
    m_rows = std::move(rows);
    m_region = std::move(nameRegion);
    m_nutrientKey = std::move(nutrientKey);
    endResetModel();
}

// Takes an index of either level: a variety with id 3 yields m_rows[2]. The pointer goes into
// m_rows, so it is good only until the next setRows.
const CatalogueCropRow* CatalogueTreeModel::cropAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const std::size_t row =
        index.internalId() == kCropRow ? std::size_t(index.row()) : index.internalId() - 1;
    return row < m_rows.size() ? &m_rows[row] : nullptr;
}

std::optional<std::pair<Crop, Variety>> CatalogueTreeModel::varietyAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kCropRow)
        return std::nullopt;
    const CatalogueCropRow* crop = cropAt(index);
    if (!crop || std::size_t(index.row()) >= crop->varietyRows.size())
        return std::nullopt;
    // Copies both records, so the caller may keep the pair across a reset.
    return std::make_pair(*crop->crop, *crop->varietyRows[std::size_t(index.row())]);
}

QModelIndex CatalogueTreeModel::indexOfCrop(const QString& cropId) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].crop->id == cropId)
            return index(int(i), 0);
    return {};
}

QModelIndex CatalogueTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return std::size_t(row) < m_rows.size() ? createIndex(row, 0, kCropRow) : QModelIndex();
    // Varieties are leaves: a parent whose id is not kCropRow gets no children.
    if (parent.internalId() != kCropRow || std::size_t(parent.row()) >= m_rows.size())
        return {};
    if (std::size_t(row) >= m_rows[std::size_t(parent.row())].varietyRows.size())
        return {};
    // The third variety of crop row 4 gets row 2 and id 5.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex CatalogueTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kCropRow)
        return {};
    // Reverses index(): id 5 leads back to crop row 4, built with the same row, column and id so
    // that both indexes compare equal.
    return createIndex(int(child.internalId() - 1), 0, kCropRow);
}

int CatalogueTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.internalId() != kCropRow || std::size_t(parent.row()) >= m_rows.size())
        return 0;
    return int(m_rows[std::size_t(parent.row())].varietyRows.size());
}

int CatalogueTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant CatalogueTreeModel::data(const QModelIndex& index, int role) const {
    const CatalogueCropRow* crop = cropAt(index);
    if (!crop)
        return {};
    // Answered here for both levels, before the role reaches either per-level method.
    if (role == IsVarietyRole)
        return index.internalId() != kCropRow;
    if (index.internalId() == kCropRow)
        return cropData(*crop, role);
    if (std::size_t(index.row()) >= crop->varietyRows.size())
        return {};
    return varietyData(*crop, *crop->varietyRows[std::size_t(index.row())], role);
}

QVariant CatalogueTreeModel::cropData(const CatalogueCropRow& row, int role) const {
    const auto& t = AppLocalizations::ofOrTemplate();
    const Crop& crop = *row.crop;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cropDisplayName(crop.name, m_region);
    case SubtitleRole: {
        QString text = crop.isPerennial ? t.plantsChipPerennial() : t.plantsChipAnnual();
        if (row.namedVarieties > 0)
            text += QStringLiteral("  ·  ") + t.plantsCatalogueNamedVarieties(row.namedVarieties);
        return text;
    }
    case GrowingRole:
        return row.growing;
    // Without a Latin name, a snapshot, a usable key or an entry for it the role is invalid, which
    // a reader can tell apart from a stored status.
    case NativeStatusRole: {
        if (!crop.latinName || !m_snapshot)
            return {};
        const QString key = nativeLookupKey(*crop.latinName);
        const auto it = m_snapshot->freshStatuses.constFind(key);
        if (key.isEmpty() || it == m_snapshot->freshStatuses.constEnd())
            return {};
        return int(*it);
    }
    case NutrientRole:
        if (m_nutrientKey && row.nutrientValue)
            return nutrientPillText(*row.nutrientValue, *m_nutrientKey);
        return {};
    case Qt::DecorationRole: {
        const QColor colour = activeColorScheme().primary;
        // Only a crop whose use is `other` tries an icon for its habit; if the habit has none, it
        // falls through to the use icon.
        if (crop.plantUse == PlantUse::other)
            if (const auto name = habitIconName(crop.habit))
                return Icons::icon(*name, 24, colour);
        return QIcon(useIconPixmap(crop.plantUse, 24, colour));
    }
    default:
        return {};
    }
}

QVariant CatalogueTreeModel::varietyData(const CatalogueCropRow& row, const Variety& variety,
                                         int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The default variety has no name of its own on screen: it shows the crop's name for the
        // region.
        return variety.isDefault ? cropDisplayName(row.crop->name, m_region) : firstUpper(variety.name);
    case SubtitleRole: {
        // The crop's default variety is merged in before the summary is made. With no summary the
        // role is invalid, not an empty string.
        const auto glance = varietyGlance(mergeCropDefaultFacts(variety, row.defaultVariety));
        return glance ? QVariant(*glance) : QVariant();
    }
    case GrowingRole:
        return m_snapshot && m_snapshot->growingVarietyIds.contains(variety.id);
    default:
        return {};
    }
}

} // namespace vd
