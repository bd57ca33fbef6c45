#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyleOptionButton>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class QPainter;
class QPushButton;

namespace vd {

// The hives' filter chips in one widget, wrapping at its width in the reading direction; drawn by
// the style as the chip buttons are, so two hundred hives are not two hundred buttons to build,
// style and lay out before the page's first paint. A click toggles a chip; with the keyboard Tab
// and the arrows step through the chips and Space toggles the current one.
class VarroaHiveChips : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString id;
        QString name;
        QIcon dot;
        bool checked = false;
    };
    VarroaHiveChips(std::vector<Chip> chips, QWidget* parent);

    int count() const { return int(m_chips.size()); }
    const Chip& chip(int index) const { return m_chips[std::size_t(index)]; }
    bool isChecked(const QString& id) const;
    // Shows a chip checked or not, telling assistive technology of the change.
    void setChecked(const QString& id, bool checked);
    // The chip's place in the widget at its present width; empty for no such chip.
    QRect chipRect(const QString& id) const;
    QRect chipRectAt(int index) const { return rects()[std::size_t(index)]; }
    // The chip under a point of the widget, or -1.
    int chipAt(const QPoint& at) const;
    // The chip the keyboard is on.
    int current() const { return m_current; }
    void setCurrent(int index);
    int pressed() const { return m_pressed; }
    int hovered() const { return m_hovered; }
    // Toggles a chip as a click on it does. The screen may build its chips anew, this widget
    // going with the old ones.
    void click(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void toggled(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void measure();
    // Each chip's place at `width`; answers the height they take.
    int place(int width, std::vector<QRect>* rects) const;
    const std::vector<QRect>& rects() const;
    // Tells assistive technology which chip the keyboard is on.
    void notifyFocus();
    QStyleOptionButton chipOption(int index, const QRect& rect) const;
    void drawChip(QPainter& p, int index, const QRect& rect) const;
    void drawRestingChip(QPainter& p, int index, const QRect& rect);

    // Never shown: the style's rules for a chip are looked up on it.
    QPushButton* m_model;
    std::vector<Chip> m_chips;
    std::vector<QSize> m_sizes;
    int m_widest = 0;
    int m_chipHeight = 0;
    // The resolution the chips were measured at: built away from the window, they may show on
    // another screen.
    int m_measuredDpi = 0;
    // A line of chips across the widget, chips [first, end).
    struct Line {
        QRect area;
        int first;
        int end;
    };
    mutable std::vector<QRect> m_rects;
    mutable std::vector<Line> m_lines;
    mutable int m_rectsWidth = -1;
    // Bumped each time the chips are placed anew.
    mutable int m_layout = 0;
    int m_restingLayout = -1;
    // Each line of chips as they look at rest, each chip drawn into it at its first paint.
    std::vector<QPixmap> m_resting;
    std::vector<char> m_drawn;
    // A resting chip's frame and fill by its size, state, direction and device pixel ratio.
    std::map<std::tuple<int, int, int, int, qreal>, QPixmap> m_bevels;
    int m_hovered = -1;
    int m_pressed = -1;
    bool m_keyPressed = false;
    int m_current = 0;
};

} // namespace vd
