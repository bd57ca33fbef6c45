#include "features/home/home_navigation.h"

#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace vd {

namespace {

constexpr int kNavIconSize = 24;
constexpr int kCompactWidth = 88;
constexpr int kExtendedWidth = 220;
constexpr int kPillWidth = 56;
constexpr int kPillHeight = 32;

// One destination, painted in the Material way: a pill behind the icon marks the chosen one.
class NavItem : public QAbstractButton {
public:
    NavItem(HomeNavigation::Shape shape, const QString& icon, const QString& label, QWidget* parent)
        : QAbstractButton(parent)
        , m_shape(shape)
        , m_icon(icon) {
        setText(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(label);
        setAccessibleName(label);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(shape == HomeNavigation::Shape::bottomBar ? QSizePolicy::Expanding
                                                                : QSizePolicy::Preferred,
                      QSizePolicy::Fixed);
    }
    void setShape(HomeNavigation::Shape shape) {
        m_shape = shape;
        setSizePolicy(shape == HomeNavigation::Shape::bottomBar ? QSizePolicy::Expanding
                                                                : QSizePolicy::Preferred,
                      QSizePolicy::Fixed);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        if (m_shape == HomeNavigation::Shape::extendedRail)
            return {kExtendedWidth - 2 * spacing::m, 56};
        return {kCompactWidth - spacing::s, 64};
    }
    QSize minimumSizeHint() const override {
        return m_shape == HomeNavigation::Shape::bottomBar ? QSize(64, 64) : sizeHint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& c = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        const bool hover = underMouse() && !on;
        const QColor iconColor = on ? c.onSecondaryContainer : c.onSurfaceVariant;
        const QColor labelColor = on ? c.onSurface : c.onSurfaceVariant;
        QColor hoverColor = c.onSurface;
        hoverColor.setAlphaF(0.08f);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QFont font = typeFont(m_shape == HomeNavigation::Shape::extendedRail ? TypeRole::labelLarge
                                                                             : TypeRole::labelMedium);
        if (on)
            font.setWeight(QFont::DemiBold);
        p.setFont(font);

        if (m_shape == HomeNavigation::Shape::extendedRail) {
            const QRectF pill = QRectF(rect()).adjusted(0, 0, 0, 0);
            if (on || hover) {
                QPainterPath path;
                path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
                p.fillPath(path, on ? c.secondaryContainer : hoverColor);
            }
            const int iconX = rtl ? width() - spacing::l - kNavIconSize : spacing::l;
            const QRect iconRect(iconX, (height() - kNavIconSize) / 2, kNavIconSize, kNavIconSize);
            p.drawPixmap(iconRect, Icons::pixmap(m_icon, kNavIconSize, iconColor, devicePixelRatioF()));
            const int textStart = spacing::l + kNavIconSize + spacing::m;
            QRect textRect = rtl ? QRect(spacing::l, 0, width() - textStart - spacing::l, height())
                                 : QRect(textStart, 0, width() - textStart - spacing::l, height());
            p.setPen(labelColor);
            const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width());
            // Absolute: the painter would mirror a plain left / right once more.
            p.drawText(textRect,
                       Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
        } else {
            const QRectF pill((width() - kPillWidth) / 2.0, 4, kPillWidth, kPillHeight);
            if (on || hover) {
                QPainterPath path;
                path.addRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
                p.fillPath(path, on ? c.secondaryContainer : hoverColor);
            }
            const QRect iconRect(static_cast<int>(pill.center().x()) - kNavIconSize / 2,
                                 static_cast<int>(pill.center().y()) - kNavIconSize / 2, kNavIconSize,
                                 kNavIconSize);
            p.drawPixmap(iconRect, Icons::pixmap(m_icon, kNavIconSize, iconColor, devicePixelRatioF()));
            const QRect textRect(2, static_cast<int>(pill.bottom()) + spacing::xs, width() - 4,
                                 height() - static_cast<int>(pill.bottom()) - spacing::xs);
            p.setPen(labelColor);
            const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width());
            p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, shown);
        }
        if (hasFocus() && m_keyboardFocus) {
            QPen focus(c.primary, 2);
            p.setPen(focus);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }

    // The ring marks a destination reached with the keyboard, not the one that takes the
    // window's first focus or a click.
    void focusInEvent(QFocusEvent* event) override {
        m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        QAbstractButton::focusInEvent(event);
    }

private:
    HomeNavigation::Shape m_shape;
    QString m_icon;
    bool m_keyboardFocus = false;
};

} // namespace

HomeNavigation::HomeNavigation(Shape shape, QWidget* parent)
    : QWidget(parent)
    , m_shape(shape) {
    setObjectName(QStringLiteral("HomeNavigation"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &HomeNavigation::destinationSelected);
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    relayout();
}

void HomeNavigation::setShape(Shape shape) {
    if (shape == m_shape)
        return;
    m_shape = shape;
    for (auto* item : m_items)
        static_cast<NavItem*>(item)->setShape(shape);
    relayout();
}

void HomeNavigation::relayout() {
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    const bool bottom = m_shape == Shape::bottomBar;
    m_layout->setDirection(bottom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (bottom) {
        m_layout->setContentsMargins(spacing::s, spacing::m, spacing::s, spacing::s);
        m_layout->setSpacing(spacing::xs);
        setFixedWidth(QWIDGETSIZE_MAX);
        setMinimumWidth(0);
        setFixedHeight(80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        const bool extended = m_shape == Shape::extendedRail;
        m_layout->setContentsMargins(extended ? spacing::m : spacing::xs, spacing::l,
                                     extended ? spacing::m : spacing::xs, spacing::l);
        m_layout->setSpacing(extended ? spacing::xs : spacing::m);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(extended ? kExtendedWidth : kCompactWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    for (auto* item : m_items)
        m_layout->addWidget(item, 0, bottom ? Qt::Alignment() : Qt::AlignHCenter);
    if (!bottom)
        m_layout->addStretch();
}

void HomeNavigation::setDestinations(const std::vector<Destination>& destinations) {
    const int current = currentIndex();
    for (auto* item : m_items) {
        m_group->removeButton(item);
        item->deleteLater();
    }
    m_items.clear();
    int id = 0;
    for (const auto& d : destinations) {
        auto* item = new NavItem(m_shape, d.icon, d.label, this);
        // By place, not by label: the labels follow the interface language.
        item->setObjectName(QStringLiteral("homeTab_%1").arg(id));
        m_group->addButton(item, id++);
        m_items.push_back(item);
    }
    relayout();
    setCurrentIndex(current < 0 ? 0 : std::min(current, count() - 1));
}

void HomeNavigation::setCurrentIndex(int index) {
    if (index >= 0 && index < count())
        m_items[index]->setChecked(true);
}

int HomeNavigation::currentIndex() const {
    return m_group->checkedId();
}

void HomeNavigation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ColorScheme& c = activeColorScheme();
    p.fillRect(rect(), m_shape == Shape::bottomBar ? c.surfaceContainer : c.surface);
}

} // namespace vd
