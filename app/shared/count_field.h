#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vd {

// A whole number a person can type or step with − and +: "60" typed at once instead of sixty
// clicks. `edited` comes from the user only (a typed number in range, or a step); setValue shows
// a number without it. The − below the minimum asks the owner (`steppedBelowMinimum`), which may
// then remove what the count belongs to.
//   auto* total = new CountField(1, 100000, this);
//   connect(total, &CountField::edited, this, [this](int n) { m_split.setTotal(n); });
class CountField : public QWidget {
    Q_OBJECT
public:
    CountField(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    // Lets the − stay enabled at the minimum, for an owner that removes the row then.
    void setStepsBelowMinimum(bool allowed);
    QLineEdit* editor() const { return m_edit; }

Q_SIGNALS:
    void edited(int value);
    void steppedBelowMinimum();

private:
    void step(int delta);
    void refreshButtons();

    int m_minimum;
    int m_maximum;
    int m_value;
    bool m_belowMinimum = false;
    QToolButton* m_minus;
    QLineEdit* m_edit;
    QToolButton* m_plus;
};

} // namespace vd
