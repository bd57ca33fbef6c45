#pragma once

#include <QComboBox>

namespace vd {

// A drop-down whose entry changes only when the user picks one in its open list: a click on an
// entry, or Enter on the highlighted one. Closed, it lets a wheel turn go on to the page (which
// scrolls) even while it has the focus, and the keys that would step through its entries open
// the list instead, so nothing is chosen by accident:
//   auto* treatment = new ChoiceDropDown(this);
//   connect(treatment, &ChoiceDropDown::chosen, this, [this](int index) { use(index); });
// `setCurrentIndex` still shows an entry without emitting `chosen`.
class ChoiceDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceDropDown(QWidget* parent = nullptr);

Q_SIGNALS:
    // The user picked the entry at `index` in the open list (also when it was already shown).
    void chosen(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vd
