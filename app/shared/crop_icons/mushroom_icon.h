#pragma once

// The drawn mushroom that stands for the mushroom use (the icon font has none).
// Usage: layout->addWidget(new MushroomIcon(colour, this)); or paint it with paintMushroom.

#include <QColor>
#include <QWidget>

class QPainter;

namespace vd {

class MushroomIcon : public QWidget {
    Q_OBJECT
public:
    explicit MushroomIcon(QColor color = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }
    // The colour it paints with: the given one, else the surrounding icon colour.
    QColor paintColor() const;
    void setColor(const QColor& color);

    // A cap over a stem, filled in one colour, fitted to `area`.
    static void paintMushroom(QPainter& painter, const QRectF& area, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace vd
