#include "shared/bottom_sheet.h"

#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {
constexpr int kMaxWidth = 640;
constexpr int kHandleWidth = 32;
constexpr int kHandleHeight = 4;
constexpr int kHandleArea = 22; // the handle with its space above and below

class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("DragHandle"));
        setFixedHeight(kHandleArea);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(activeColorScheme().outline);
        const QRectF pill((width() - kHandleWidth) / 2.0, (height() - kHandleHeight) / 2.0, kHandleWidth,
                          kHandleHeight);
        p.drawRoundedRect(pill, kHandleHeight / 2.0, kHandleHeight / 2.0);
    }
};
} // namespace

BottomSheet::BottomSheet(QWidget* content, QWidget* parent)
    : InWindowDialog(parent, Placement::bottom)
    , m_content(content) {
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);
    // Only for the top-level fallback: inside the window the scrim shows through the corners.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::l, 0, spacing::l, spacing::xl);
    layout->setSpacing(0);
    m_handle = new DragHandle(this);
    layout->addWidget(m_handle);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content sits on the sheet's surface colour, whatever the window's background is.
    const QColor surface = activeColorScheme().surfaceContainer;
    QPalette scrollPalette = m_scroll->palette();
    scrollPalette.setColor(QPalette::Window, surface);
    scrollPalette.setColor(QPalette::Base, surface);
    m_scroll->setPalette(scrollPalette);
    m_scroll->viewport()->setPalette(scrollPalette);
    m_scroll->viewport()->setAutoFillBackground(true);
    content->setParent(m_scroll);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, surface);
    content->setPalette(palette);
    content->setAutoFillBackground(true);
    m_scroll->setWidget(content);
    layout->addWidget(m_scroll, 1);
}

void BottomSheet::setFooter(QWidget* footer) {
    delete m_footer;
    m_footer = footer;
    if (!footer)
        return;
    footer->setParent(this);
    // On the sheet's own surface, lined up with the content's sides.
    const QMargins side = m_content->layout() ? m_content->layout()->contentsMargins() : QMargins();
    footer->setContentsMargins(side.left(), spacing::m, side.right(), 0);
    layout()->addWidget(footer);
}

void BottomSheet::setDragHandleVisible(bool visible) {
    m_handle->setVisible(visible);
}

QSize BottomSheet::sizeWithin(const QSize& area) const {
    const int width = std::min(area.width(), kMaxWidth);
    const QMargins m = layout()->contentsMargins();
    const int contentWidth = width - m.left() - m.right();
    // Sizes count only once the style has set every child's font and margins.
    m_content->ensurePolished();
    if (m_content->layout())
        m_content->layout()->activate();
    const int forWidth = m_content->hasHeightForWidth() ? m_content->heightForWidth(contentWidth) : -1;
    // Wrapped labels report their height for a width; the size hint would guess a narrow one.
    // A content that asks for a minimum height (a picker list) gets it, rather than a short
    // sheet that scrolls its own scrolling list.
    const int contentHeight =
        std::max(forWidth >= 0 ? std::max(forWidth, m_content->minimumSizeHint().height())
                               : m_content->sizeHint().height(),
                 m_content->minimumHeight());
    const int footerHeight = m_footer ? m_footer->sizeHint().height() : 0;
    const int natural =
        m.top() + m.bottom() + (m_handle->isVisible() ? kHandleArea : 0) + contentHeight + footerHeight;
    return {width, std::min(natural, area.height() * 9 / 10)};
}

void BottomSheet::showEvent(QShowEvent* event) {
    InWindowDialog::showEvent(event);
    if (isInWindow())
        return;
    // The top-level fallback sits at the foot of its parent's window.
    QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize area =
        anchor ? anchor->size() : (screen() ? screen()->availableSize() : QSize(kMaxWidth, 800));
    resize(sizeWithin(area));
    if (anchor)
        move(anchor->mapToGlobal(QPoint((anchor->width() - width()) / 2, anchor->height() - height())));
}

void BottomSheet::paintEvent(QPaintEvent* event) {
    if (isInWindow())
        return InWindowDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = radius::large;
    QPainterPath path;
    path.moveTo(0, height());
    path.lineTo(0, r);
    path.quadTo(0, 0, r, 0);
    path.lineTo(width() - r, 0);
    path.quadTo(width(), 0, width(), r);
    path.lineTo(width(), height());
    path.closeSubpath();
    p.fillPath(path, activeColorScheme().surfaceContainer);
}

int showBottomSheet(QWidget* parent, QWidget* content) {
    BottomSheet sheet(content, parent);
    return sheet.exec();
}

} // namespace vd
