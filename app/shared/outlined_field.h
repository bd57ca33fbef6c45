#pragma once

// A single-line text field with an outlined border and its label set into the top edge
// (Material's outlined text field, label always raised). The border turns primary and thicker
// while the field has the keyboard focus. Usage:
//   auto* name = new OutlinedField("Display name (optional)", this);
//   name->edit()->setObjectName("nameField");
//   connect(name->edit(), &QLineEdit::textChanged, ...);

#include <QWidget>

class QLineEdit;

namespace vd {

// Every field takes a line of at most kLineMaxChars characters, a record's name or label at most
// kNameMaxChars (setMaxChars): at the limit the label says so, in the error colour, so that a key
// that does nothing is never a silent one.
class OutlinedField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineMaxChars = 200;
    static constexpr int kNameMaxChars = 80;

    explicit OutlinedField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    // Shown inside the empty field.
    void setHint(const QString& hint);
    void setMaxChars(int maximum);
    // Whether the text is at its maximum, which the label then says.
    bool atMaxChars() const { return m_atLimit; }
    // The label as drawn: with the limit when the text is at it.
    QString shownLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshLimit();

    QString m_label;
    QLineEdit* m_edit;
    bool m_atLimit = false;
};

} // namespace vd
