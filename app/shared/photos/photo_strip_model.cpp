/*
 * Brings the rows in line with each new photo list through single-row removals, inserts and
 * updates rather than a model reset, and decodes a thumbnail only when data() is asked for it.
 * Decoded images sit in a cache keyed by photo id: thumbnailOf() fills it, setPhotos() drops the
 * entries of rows it removes, changes or inserts, and setDecodeWidth() empties it. A failed decode
 * is cached too, so a missing file is not tried again on each repaint.
 */
#include "shared/photos/photo_strip_model.h"

#include "data/services/photos/public/photos_api.h"
#include "l10n/date_formats.h"

#include <QImageReader>
#include <QSet>
#include <algorithm>

namespace vd {

namespace {
// Decodes the file so that its shorter side is about `pixels`: enough to cover a square.
std::optional<QImage> decodeCover(const QString& path, int pixels) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only ever shrinks: at 90 pixels a 4000 x 3000 image is decoded at 120 x 90, while one whose
    // shorter side is 90 or less is read in full. The size is the stored one, before
    // auto-rotation, but the shorter side is the same either way.
    if (size.isValid() && std::min(size.width(), size.height()) > pixels) {
        const double scale = static_cast<double>(pixels) / std::min(size.width(), size.height());
        reader.setScaledSize(
            QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}
} // namespace

void PhotoStripModel::setDecodeWidth(int pixels) {
    if (pixels == m_decodeWidth)
        return;
    m_decodeWidth = pixels;
    // The cached images were made for the old width, so the views are told to ask for all rows
    // again.
    m_thumbnails.clear();
    if (!m_photos.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void PhotoStripModel::setPhotos(const std::vector<Photo>& photos) {
    QSet<QString> incoming;
    for (const Photo& p : photos)
        incoming.insert(p.id);
    // Runs from the last row up, so that an erase does not shift rows still to be checked.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (incoming.contains(m_photos[static_cast<std::size_t>(row)].id))
            continue;
        beginRemoveRows({}, row, row);
        m_thumbnails.remove(m_photos[static_cast<std::size_t>(row)].id);
        m_photos.erase(m_photos.begin() + row);
        endRemoveRows();
    }
    // At each step the rows above `row` already match the new list. From A, B, C to C, A, B: row 0
    // finds C at 2 and moves it to the top, after which A and B match where they stand.
    for (int row = 0; row < static_cast<int>(photos.size()); ++row) {
        const Photo& next = photos[static_cast<std::size_t>(row)];
        if (row < rowCount() && m_photos[static_cast<std::size_t>(row)].id == next.id) {
            if (!(m_photos[static_cast<std::size_t>(row)] == next)) {
                m_photos[static_cast<std::size_t>(row)] = next;
                m_thumbnails.remove(next.id);
                Q_EMIT dataChanged(index(row), index(row));
            }
            continue;
        }
        // Out of place (a reorder) or new: a kept row further down moves here by remove + insert.
        const auto kept = std::find_if(m_photos.begin() + row, m_photos.end(),
                                       [&](const Photo& p) { return p.id == next.id; });
        if (kept != m_photos.end()) {
            const int from = static_cast<int>(kept - m_photos.begin());
            beginRemoveRows({}, from, from);
            m_photos.erase(kept);
            endRemoveRows();
        }
        beginInsertRows({}, row, row);
        m_photos.insert(m_photos.begin() + row, next);
        // A moved photo may also have changed, so its thumbnail is decoded afresh.
        m_thumbnails.remove(next.id);
        endInsertRows();
    }
}

int PhotoStripModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_photos.size());
}

// The reference points into the cache, so use it before anything else is inserted or removed
// there.
const std::optional<QImage>& PhotoStripModel::thumbnailOf(const Photo& photo) const {
    auto it = m_thumbnails.find(photo.id);
    if (it == m_thumbnails.end()) {
        const auto path = PhotosApi::absolutePathFor(photo.thumbnailPath);
        it = m_thumbnails.insert(photo.id, path ? decodeCover(*path, m_decodeWidth) : std::nullopt);
    }
    return *it;
}

QVariant PhotoStripModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Photo& photo = photoAt(index.row());
    switch (role) {
    case PhotoIdRole:
        return photo.id;
    case ThumbnailRole: {
        const auto& image = thumbnailOf(photo);
        return image ? QVariant(*image) : QVariant();
    }
    case MissingRole:
        return !thumbnailOf(photo).has_value();
    case Qt::ToolTipRole:
        return photo.capturedAt ? QVariant(DateFormats::yMMMdWithTime(*photo.capturedAt)) : QVariant();
    default:
        return {};
    }
}

} // namespace vd
