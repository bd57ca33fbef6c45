#pragma once

// A photo on its own page: black, the main image at its natural size in a view that pans (drag)
// and zooms (wheel, pinch, +/-), and a delete action. The gallery pushes it; its delete action
// closes the page first and then asks, over the record's screen.

#include "data/services/photos/public/photos_api.h"
#include "shared/page.h"

class QGraphicsView;

namespace vd {

class FullScreenPhotoPage : public Page {
    Q_OBJECT
public:
    explicit FullScreenPhotoPage(Photo photo, QWidget* parent = nullptr);
    const Photo& photo() const { return m_photo; }
    QGraphicsView* imageView() const { return m_view; }
    void zoomBy(double factor);

Q_SIGNALS:
    // Sent after the page has closed itself; the receiver asks on the next turn of the event loop.
    void deleteRequested(const vd::Photo& photo);

private:
    void requestDelete();
    void close();

    Photo m_photo;
    QGraphicsView* m_view = nullptr;
};

} // namespace vd
