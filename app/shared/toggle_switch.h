#pragma once

// An on/off switch drawn as Material's: a rounded track, tinted when on, with its thumb at the
// trailing end when on (the leading end in right-to-left layouts follows). A checkable button:
// toggled(bool) reports each change, click() flips it.

#include <QAbstractButton>

namespace vd {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {52, 32}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vd
