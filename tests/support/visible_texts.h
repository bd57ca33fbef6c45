#pragma once

// What a person reads on a screen, for the tests that compare a screen's texts across languages.
#include "shared/icons.h"
#include "shared/outlined_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace vd::test {

// Every text a person can read on the shown widgets of `root`, in widget order: labels, buttons,
// field labels and hints, trimmed. Icon glyphs (ligature names in the icon font) are not texts, nor
// the direction marks around data (a date, a number in Arabic); a widget `skip` answers true for is
// passed over.
inline QStringList visibleTexts(QWidget* root, const std::function<bool(const QWidget*)>& skip = {}) {
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]"));
    QStringList out;
    const QString iconFont = Icons::fontFamily();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || (!iconFont.isEmpty() && w->font().family() == iconFont) ||
            (skip && skip(w)))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* field = qobject_cast<OutlinedField*>(w))
            text = field->label();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->placeholderText();
        text = text.remove(marks).trimmed();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

} // namespace vd::test
