#pragma once

// The thumbnails of a record as list rows, fed by photosForTargetProvider. A new list moves only
// the rows that changed (by photo id), so the strip keeps its scroll position.

#include "data/services/photos/public/photos_api.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <optional>
#include <vector>

namespace vd {

class PhotoStripModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PhotoIdRole = Qt::UserRole + 1, ThumbnailRole, MissingRole };

    explicit PhotoStripModel(QObject* parent = nullptr)
        : QAbstractListModel(parent) {}

    void setPhotos(const std::vector<Photo>& photos);
    // The pixel width thumbnails are decoded at (decodeWidthFor the strip's 90 px).
    void setDecodeWidth(int pixels);
    const std::vector<Photo>& photos() const { return m_photos; }
    const Photo& photoAt(int row) const { return m_photos.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The decoded thumbnail, or nothing when its file is missing or cannot be decoded.
    const std::optional<QImage>& thumbnailOf(const Photo& photo) const;

    std::vector<Photo> m_photos;
    int m_decodeWidth = 90;
    mutable QHash<QString, std::optional<QImage>> m_thumbnails; // by photo id
};

} // namespace vd
