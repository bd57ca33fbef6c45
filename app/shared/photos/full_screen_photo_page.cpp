#include "shared/photos/full_screen_photo_page.h"

#include "data/services/photos/public/photos_api.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/ui_metrics.h"

#include <QGestureEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImageReader>
#include <QLabel>
#include <QPinchGesture>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vd {

namespace {
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

// A graphics view that zooms with the wheel and a pinch, around the pointer.
class ZoomView : public QGraphicsView {
public:
    explicit ZoomView(QWidget* parent)
        : QGraphicsView(parent) {
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHint(QPainter::SmoothPixmapTransform);
        setFrameShape(QFrame::NoFrame);
        setBackgroundBrush(Qt::black);
        setAlignment(Qt::AlignCenter);
        // Dragging pans; light scroll bars would only break the black.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->grabGesture(Qt::PinchGesture);
    }
    void zoomBy(double factor) {
        const double current = transform().m11();
        const double next = std::clamp(current * factor, kMinZoom, kMaxZoom);
        scale(next / current, next / current);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        zoomBy(std::pow(1.0015, event->angleDelta().y()));
        event->accept();
    }
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Gesture) {
            auto* gesture = static_cast<QGestureEvent*>(event);
            if (auto* pinch = static_cast<QPinchGesture*>(gesture->gesture(Qt::PinchGesture))) {
                zoomBy(pinch->scaleFactor());
                return true;
            }
        }
        return QGraphicsView::viewportEvent(event);
    }
};
} // namespace

FullScreenPhotoPage::FullScreenPhotoPage(Photo photo, QWidget* parent)
    : Page(QStringLiteral(" "), parent)
    , m_photo(std::move(photo)) {
    setObjectName(QStringLiteral("fullScreenPhoto"));
    setAttribute(Qt::WA_StyledBackground);
    // A photo is shown on black in either theme, so not a theme role.
    setStyleSheet(QStringLiteral("QWidget#fullScreenPhoto { background: black; }"
                                 "QWidget#fullScreenPhoto QWidget#AppBar { background: black; }"
                                 "QWidget#fullScreenPhoto QLabel { color: white; }"
                                 "QWidget#fullScreenPhoto QToolButton { color: white; border: none; }"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("photoDelete"));
    remove->setIcon(Icons::icon(QStringLiteral("delete"), 24, Qt::white));
    remove->setIconSize(QSize(24, 24));
    remove->setToolTip(texts.photosDeleteTooltip());
    remove->setAccessibleName(texts.photosDeleteTooltip());
    remove->setAutoRaise(true);
    addAction(remove);
    connect(remove, &QToolButton::clicked, this, &FullScreenPhotoPage::requestDelete);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("fullScreenBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto path = PhotosApi::absolutePathFor(m_photo.filePath);
    QImageReader reader(path.value_or(QString()));
    reader.setAutoTransform(true);
    const QImage image = path ? reader.read() : QImage();
    if (image.isNull()) {
        auto* missing = new QLabel(texts.photosFileMissing(), body);
        missing->setObjectName(QStringLiteral("photoMissing"));
        missing->setFont(typeFont(TypeRole::bodyLarge));
        missing->setAlignment(Qt::AlignCenter);
        layout->addWidget(missing);
    } else {
        auto* view = new ZoomView(body);
        m_view = view;
        m_view->setObjectName(QStringLiteral("photoView"));
        auto* scene = new QGraphicsScene(m_view);
        scene->addPixmap(QPixmap::fromImage(image));
        m_view->setScene(scene);
        layout->addWidget(m_view);
        auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
        auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
        connect(zoomIn, &QShortcut::activated, this, [this] { zoomBy(1.25); });
        connect(zoomOut, &QShortcut::activated, this, [this] { zoomBy(0.8); });
    }
    setBody(body);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &FullScreenPhotoPage::close);
}

void FullScreenPhotoPage::zoomBy(double factor) {
    if (m_view)
        static_cast<ZoomView*>(m_view)->zoomBy(factor);
}

void FullScreenPhotoPage::close() {
    if (navigator())
        navigator()->pop();
    else if (window() == this)
        QWidget::close();
    else
        hide();
}

void FullScreenPhotoPage::requestDelete() {
    // The page is only scheduled for deletion, so the signal still goes out from a live object.
    close();
    Q_EMIT deleteRequested(m_photo);
}

} // namespace vd
