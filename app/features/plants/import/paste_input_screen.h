#pragma once

#include "shared/page.h"

class QPlainTextEdit;

namespace vd {

// "Paste your plants": one big text field; "Continue" hands on the text as typed.
class PasteInputScreen : public Page {
    Q_OBJECT
public:
    explicit PasteInputScreen(QWidget* parent = nullptr);
    QPlainTextEdit* field() const { return m_field; }

Q_SIGNALS:
    // The screen closes itself after this.
    void submitted(const QString& text);

private:
    QPlainTextEdit* m_field;
};

} // namespace vd
