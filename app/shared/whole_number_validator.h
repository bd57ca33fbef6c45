#pragma once

#include <QValidator>
#include <functional>
#include <optional>

class QLineEdit;

namespace vd {

// What a whole-number field takes, keystroke by keystroke. A text that is no whole number in the
// range (a point, a comma, a sign, a digit past the maximum) is refused whole
// (QLineEdit::inputRejected), never trimmed into another number: the field always shows the
// number it holds. `refusal()` says what it takes.
//   auto* rule = WholeNumberValidator::wholeNumbers(0, 99, edit);
//   edit->setValidator(rule);
//   connect(edit, &QLineEdit::inputRejected, [=] { say(rule->refusal()); });
class WholeNumberValidator : public QValidator {
    Q_OBJECT
public:
    // Whole numbers from `minimum` to `maximum`; a text left unfinished (empty, below the
    // minimum) is put back to `current()` when the field is left.
    static WholeNumberValidator* wholeNumbers(int minimum, int maximum, std::function<int()> current,
                                              QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QString refusal() const;

    // Told when an unfinished text (not an empty one) was put back: the field says why.
    std::function<void()> onPutBack;

    // The whole number a text spells within the range; none otherwise.
    std::optional<int> wholeValue(const QString& text) const;

private:
    explicit WholeNumberValidator(QObject* parent)
        : QValidator(parent) {}

    int m_minimum = 0;
    int m_maximum = 0;
    std::function<int()> m_current;
};

} // namespace vd
