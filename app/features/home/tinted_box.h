#pragma once

#include <QColor>
#include <QFrame>

class QHBoxLayout;

namespace vd {

// A rounded box tinted with one colour and bordered with it (the heat banner, the drought pill,
// the urgency chips). Painted, so it follows the colour it is given without a style sheet.
class TintedBox : public QFrame {
    Q_OBJECT
public:
    explicit TintedBox(QWidget* parent = nullptr, double fillAlpha = 0.12, double borderAlpha = 0.4,
                       int cornerRadius = 8);
    void setTint(const QColor& color);
    QColor tint() const { return m_tint; }
    QHBoxLayout* row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    QColor m_tint;
    double m_fillAlpha;
    double m_borderAlpha;
    int m_radius;
};

} // namespace vd
