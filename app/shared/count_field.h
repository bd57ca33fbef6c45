#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vd {

class WholeNumberValidator;

// A whole number a person can type or step with − and +: "60" typed at once instead of sixty
// clicks. `edited` comes from the user only (a typed number in range, or a step); setValue shows
// a number without it. The field always shows the count it holds: a keystroke that would spell
// something else (a point, a sign, a number past the maximum) is refused with a message under the
// field ("countMessage"), and an unfinished text is put back when the field is left. The − below
// the minimum asks the owner (`steppedBelowMinimum`), which may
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
    // What the field says under it now; empty when nothing was refused.
    QString message() const;

Q_SIGNALS:
    void edited(int value);
    void steppedBelowMinimum();

private:
    void step(int delta);
    void refreshButtons();
    void say(const QString& message);

    int m_minimum;
    int m_maximum;
    int m_value;
    bool m_belowMinimum = false;
    QToolButton* m_minus;
    QLineEdit* m_edit;
    QToolButton* m_plus;
    WholeNumberValidator* m_rule;
    QLabel* m_message;
};

} // namespace vd
