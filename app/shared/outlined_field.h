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

class OutlinedField : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    // Shown inside the empty field.
    void setHint(const QString& hint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_label;
    QLineEdit* m_edit;
};

} // namespace vd
