#pragma once

#include <QColor>
#include <QFrame>

namespace vd {

// A box with rounded corners filled with one of the theme's container colours (the plan's
// explainer, its needs-review list), painted rather than styled so its children keep the theme.
class TintedBox : public QFrame {
    Q_OBJECT
public:
    TintedBox(const QColor& fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

} // namespace vd
