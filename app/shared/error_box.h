#pragma once

// The inline error of a form: the text in the error-container colours in a box with rounded
// corners, 12 px of padding. Without a text it takes no space. Usage:
//   auto* error = new ErrorBox(this);          // objectName "errorBox"
//   error->setError(tr("No network connection."));
//   error->setError(std::nullopt);             // hides it

#include <QFrame>
#include <optional>

class QLabel;

namespace vd {

class ErrorBox : public QFrame {
    Q_OBJECT
public:
    explicit ErrorBox(QWidget* parent = nullptr);
    void setError(const std::optional<QString>& text);
    // Empty while hidden.
    QString text() const;

private:
    QLabel* m_label;
};

} // namespace vd
