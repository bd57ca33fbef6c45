#include "features/reports/varroa_hive_chips.h"
#include "features/reports/varroa_hive_chips_accessible.h"

#include "features/reports/apiary_report_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "shared/charts/apiary_chart_colors.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/report_frame.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace vd {

namespace {

// The names' text sizes in the chips' font, kept while the program runs: the report measures a
// yard's two thousand names each time it opens, and shaping them is the most of building its chips.
// On the GUI thread only.
class VarroaChipTextSizes {
public:
    // The sizes in `metrics`' font at the resolution it is resolved for (a font's key leaves that
    // out, and two screens may differ in it); those of another are let go.
    void use(const QFontMetrics& metrics, const QFont& font) {
        QString key = font.key() + u'@' + QString::number(metrics.fontDpi());
        if (key != m_font) {
            m_font = std::move(key);
            m_sizes.clear();
        }
    }
    QSize of(const QFontMetrics& metrics, const QString& name) {
        if (const auto known = m_sizes.constFind(name); known != m_sizes.constEnd())
            return *known;
        // A bound on what is kept, far above a yard's names.
        if (m_sizes.size() >= 50'000)
            m_sizes.clear();
        return *m_sizes.insert(name, metrics.size(Qt::TextShowMnemonic, name));
    }

private:
    QString m_font;
    QHash<QString, QSize> m_sizes;
};

VarroaChipTextSizes& varroaChipTextSizes() {
    static VarroaChipTextSizes sizes;
    return sizes;
}

} // namespace

VarroaHiveChips::VarroaHiveChips(std::vector<Chip> chips, QWidget* parent)
    : QWidget(parent)
    , m_model(new QPushButton(this))
    , m_chips(std::move(chips)) {
    setObjectName(QStringLiteral("varroaHiveChips"));
    m_model->hide();
    m_model->setCheckable(true);
    setStyleRole(m_model, StyleRole::chip);
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    VarroaHiveChipsAccessible::install();
    measure();
}

void VarroaHiveChips::measure() {
    // As a chip button sizes itself.
    m_model->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(m_model);
    option.iconSize = m_model->iconSize();
    // At this widget's screen's resolution: the hidden button's font may still be of the screen
    // the window was on while this hears of the move.
    const QFontMetrics metrics(m_model->font(), this);
    VarroaChipTextSizes& texts = varroaChipTextSizes();
    texts.use(metrics, m_model->font());
    m_measuredDpi = logicalDpiY();
    m_sizes.clear();
    m_sizes.reserve(m_chips.size());
    m_widest = m_chipHeight = 0;
    // A yard's names are of few widths: the style sizes a chip by its contents' size, whether it
    // has a text and whether it has an icon, so each of those is asked once.
    std::map<std::tuple<int, int, bool, bool>, QSize> sized;
    for (const Chip& chip : m_chips) {
        int w = option.iconSize.width() + 4;
        int h = option.iconSize.height();
        if (!chip.name.isEmpty()) {
            const QSize text = texts.of(metrics, chip.name);
            w += text.width();
            h = std::max(h, text.height());
        }
        const auto key = std::tuple(w, h, chip.name.isEmpty(), chip.dot.isNull());
        auto known = sized.find(key);
        if (known == sized.end()) {
            option.text = chip.name;
            option.icon = chip.dot;
            option.rect.setSize(QSize(w, h));
            known = sized
                        .emplace(key, m_model->style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                                                         QSize(w, h), m_model))
                        .first;
        }
        const QSize size = known->second;
        m_sizes.push_back(size);
        m_widest = std::max(m_widest, size.width());
        m_chipHeight = std::max(m_chipHeight, size.height());
    }
    m_rectsWidth = -1;
    updateGeometry();
}

int VarroaHiveChips::place(int width, std::vector<QRect>* rects) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0, line = 0;
    if (rects)
        rects->clear();
    for (const QSize& size : m_sizes) {
        const QSize hint = size.boundedTo(QSize(width, QWIDGETSIZE_MAX));
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += line + spacing::s;
            line = 0;
        }
        if (rects)
            rects->push_back(QRect(QPoint(rtl ? width - x - hint.width() : x, y), hint));
        x += hint.width() + spacing::s;
        line = std::max(line, hint.height());
    }
    return y + line;
}

const std::vector<QRect>& VarroaHiveChips::rects() const {
    if (m_rectsWidth != width()) {
        place(width(), &m_rects);
        m_rectsWidth = width();
        // The chips of a line share its top.
        m_lines.clear();
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            const QRect& r = m_rects[i];
            if (m_lines.empty() || r.top() != m_lines.back().area.top())
                m_lines.push_back({QRect(0, r.top(), width(), r.height()), int(i), int(i)});
            Line& line = m_lines.back();
            line.end = int(i) + 1;
            line.area.setHeight(std::max(line.area.height(), r.height()));
        }
        ++m_layout;
    }
    return m_rects;
}

int VarroaHiveChips::heightForWidth(int width) const {
    return place(width, nullptr);
}

QSize VarroaHiveChips::sizeHint() const {
    return {m_widest, m_chipHeight};
}

QSize VarroaHiveChips::minimumSizeHint() const {
    return sizeHint();
}

bool VarroaHiveChips::isChecked(const QString& id) const {
    for (const Chip& chip : m_chips)
        if (chip.id == id)
            return chip.checked;
    return false;
}

QRect VarroaHiveChips::chipRect(const QString& id) const {
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        if (m_chips[i].id == id)
            return rects()[i];
    return {};
}

void VarroaHiveChips::setChecked(const QString& id, bool checked) {
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        if (m_chips[i].id != id || m_chips[i].checked == checked)
            continue;
        m_chips[i].checked = checked;
        if (i < m_drawn.size())
            m_drawn[i] = 0;
        update(rects()[i]);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(int(i));
        QAccessible::updateAccessibility(&event);
    }
}

void VarroaHiveChips::setCurrent(int index) {
    if (m_chips.empty())
        return;
    const int was = std::exchange(m_current, std::clamp(index, 0, count() - 1));
    update();
    if (hasFocus() && m_current != was)
        notifyFocus();
}

void VarroaHiveChips::notifyFocus() {
    if (m_chips.empty())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}

int VarroaHiveChips::chipAt(const QPoint& at) const {
    const auto& all = rects();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].contains(at))
            return int(i);
    return -1;
}

QStyleOptionButton VarroaHiveChips::chipOption(int index, const QRect& rect) const {
    QStyleOptionButton option;
    option.initFrom(m_model);
    option.direction = layoutDirection();
    option.iconSize = m_model->iconSize();
    // The states a chip button gives its style.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= m_pressed == index ? QStyle::State_Sunken : QStyle::State_Raised;
    const Chip& chip = m_chips[std::size_t(index)];
    if (chip.checked)
        option.state |= QStyle::State_On;
    if (m_hovered == index)
        option.state |= QStyle::State_MouseOver;
    if (hasFocus() && m_current == index)
        option.state |= QStyle::State_HasFocus;
    option.rect = rect;
    option.text = chip.name;
    option.icon = chip.dot;
    return option;
}

void VarroaHiveChips::drawChip(QPainter& p, int index, const QRect& rect) const {
    const QStyleOptionButton option = chipOption(index, rect);
    p.setFont(m_model->font());
    // Within the chip, as a button's own painting is.
    p.setClipRect(rect);
    m_model->style()->drawControl(QStyle::CE_PushButton, &option, &p, m_model);
}

void VarroaHiveChips::drawRestingChip(QPainter& p, int index, const QRect& rect) {
    const QStyleOptionButton option = chipOption(index, rect);
    const qreal ratio = p.device()->devicePixelRatioF();
    // A chip at rest is its frame and fill, then its dot and name, as a button draws itself (no
    // focus frame at rest). The frame and fill are alike for the chips of a size and state:
    // drawn once and copied, which lands on whole device pixels only at a whole ratio.
    if (ratio != std::round(ratio) ||
        (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken)))
        return drawChip(p, index, rect);
    QStyle* style = m_model->style();
    const auto key = std::tuple(rect.width(), rect.height(), int(option.state), int(option.direction), ratio);
    QPixmap& bevel = m_bevels[key];
    if (bevel.isNull()) {
        bevel = QPixmap(rect.size() * ratio);
        bevel.setDevicePixelRatio(ratio);
        bevel.fill(Qt::transparent);
        QPainter q(&bevel);
        q.setFont(m_model->font());
        QStyleOptionButton at = option;
        at.rect = QRect(QPoint(0, 0), rect.size());
        q.setClipRect(at.rect);
        style->drawControl(QStyle::CE_PushButtonBevel, &at, &q, m_model);
    }
    p.setClipRect(rect);
    p.drawPixmap(rect.topLeft(), bevel);
    QStyleOptionButton label = option;
    label.rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, m_model);
    p.setFont(m_model->font());
    style->drawControl(QStyle::CE_PushButtonLabel, &label, &p, m_model);
}

void VarroaHiveChips::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const auto& all = rects();
    const qreal ratio = devicePixelRatioF();
    if (m_restingLayout != m_layout || m_drawn.size() != m_chips.size()) {
        m_resting.assign(m_lines.size(), QPixmap());
        m_drawn.assign(m_chips.size(), 0);
        m_restingLayout = m_layout;
    }
    const auto active = [&](int index) {
        return m_pressed == index || m_hovered == index || (hasFocus() && m_current == index);
    };
    // A chip at rest is drawn once into its line and then copied: the page paints again as it
    // scrolls, and the style's drawing is the most of a paint. A line's one image spares a
    // picture and a painter a chip.
    QRegion resting = event->region();
    for (std::size_t l = 0; l < m_lines.size(); ++l) {
        const Line& line = m_lines[l];
        if (!line.area.intersects(event->rect()))
            continue;
        QPixmap& image = m_resting[l];
        if (image.isNull() || image.devicePixelRatio() != ratio) {
            image = QPixmap(line.area.size() * ratio);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            std::fill(m_drawn.begin() + line.first, m_drawn.begin() + line.end, 0);
        }
        std::optional<QPainter> into;
        for (int i = line.first; i < line.end; ++i) {
            if (active(i))
                resting -= all[std::size_t(i)];
            if (m_drawn[std::size_t(i)])
                continue;
            // Its text in the direction it reads, as a button's own painter has it: set to the
            // widget's, a name placed at the trailing side of its room lands at the far edge.
            if (!into) {
                into.emplace(&image);
                into->translate(-line.area.topLeft());
            }
            // A chip drawn again (its state changed) replaces what was there.
            into->setClipping(false);
            into->setCompositionMode(QPainter::CompositionMode_Source);
            into->fillRect(all[std::size_t(i)], Qt::transparent);
            into->setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawRestingChip(*into, i, all[std::size_t(i)]);
            m_drawn[std::size_t(i)] = 1;
        }
    }
    p.setClipRegion(resting);
    for (std::size_t l = 0; l < m_lines.size(); ++l)
        if (m_lines[l].area.intersects(event->rect()))
            p.drawPixmap(m_lines[l].area.topLeft(), m_resting[l]);
    // The chip pressed, under the pointer or the keyboard's is drawn as it is now.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (active(int(i)) && all[i].intersects(event->rect()))
            drawChip(p, int(i), all[i]);
}

void VarroaHiveChips::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = chipAt(event->position().toPoint());
    update();
}

void VarroaHiveChips::mouseMoveEvent(QMouseEvent* event) {
    const int at = chipAt(event->position().toPoint());
    if (at != m_hovered) {
        m_hovered = at;
        setCursor(at >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void VarroaHiveChips::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int pressed = std::exchange(m_pressed, -1);
    update();
    // A click is a press and a release on one chip, as on a button.
    if (pressed >= 0 && pressed == chipAt(event->position().toPoint()))
        click(pressed);
}

void VarroaHiveChips::leaveEvent(QEvent* event) {
    m_hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

void VarroaHiveChips::keyPressEvent(QKeyEvent* event) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            m_keyPressed = true;
            m_pressed = m_current;
            update();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return click(m_current);
    case Qt::Key_Right:
        return setCurrent(m_current + (rtl ? -1 : 1));
    case Qt::Key_Left:
        return setCurrent(m_current + (rtl ? 1 : -1));
    case Qt::Key_Down:
        return setCurrent(m_current + 1);
    case Qt::Key_Up:
        return setCurrent(m_current - 1);
    case Qt::Key_Home:
        return setCurrent(0);
    case Qt::Key_End:
        return setCurrent(count() - 1);
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void VarroaHiveChips::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_keyPressed) {
        m_keyPressed = false;
        m_pressed = -1;
        update();
        return click(m_current);
    }
    QWidget::keyReleaseEvent(event);
}

void VarroaHiveChips::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason)
        m_current = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_current = std::max(0, count() - 1);
    update();
    QWidget::focusInEvent(event);
    // The row's own focus is told once this returns; the chip's follows it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            notifyFocus();
    });
}

void VarroaHiveChips::focusOutEvent(QFocusEvent* event) {
    m_keyPressed = false;
    m_pressed = -1;
    update();
    QWidget::focusOutEvent(event);
}

void VarroaHiveChips::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measure();
    else if (event->type() == QEvent::LayoutDirectionChange)
        m_rectsWidth = -1;
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange || event->type() == QEvent::ActivationChange ||
        event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::EnabledChange) {
        m_resting.clear();
        m_bevels.clear();
        m_drawn.clear();
    }
    QWidget::changeEvent(event);
}

void VarroaHiveChips::showEvent(QShowEvent* event) {
    if (logicalDpiY() != m_measuredDpi) {
        measure();
        m_resting.clear();
        m_bevels.clear();
        m_drawn.clear();
    }
    QWidget::showEvent(event);
}

bool VarroaHiveChips::focusNextPrevChild(bool next) {
    // Tab steps through the chips, as through their buttons, before it leaves them.
    if (hasFocus() && (next ? m_current + 1 < count() : m_current > 0)) {
        setCurrent(m_current + (next ? 1 : -1));
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void VarroaHiveChips::click(int index) {
    if (index < 0 || index >= count())
        return;
    m_current = index;
    // The screen may build its chips anew, this widget going with the old ones.
    Q_EMIT toggled(m_chips[std::size_t(index)].id);
}

} // namespace vd
