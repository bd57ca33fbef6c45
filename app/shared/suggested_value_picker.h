#pragma once

// A field for a free-text trait (a bird's leg colour, a coat colour): a drop-down of the usual
// values and those already used elsewhere, with "Add custom…" switching to typing one's own. The
// value is the text of edit(), read and saved like any text field.
//   auto* legs = new SuggestedValuePicker("Leg colour", {"Yellow", "White"}, usedColours, "e.g. Slate",
//   this); connect(legs, &SuggestedValuePicker::changed, this, &BirdForm::markDirty);

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vd {

class OutlinedField;

class SuggestedValuePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kAddCustom = "__add_custom__";

    SuggestedValuePicker(const QString& label, const QStringList& suggestions, const QStringList& usedValues,
                         const QString& hint, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& text);
    QLineEdit* edit() const;
    bool isCustomMode() const { return m_custom; }
    // Suggestions, then used values, then the current text: trimmed, blanks and repeats (by case)
    // left out, the first form kept.
    QStringList options() const;
    QComboBox* dropdown() const { return m_combo; }

Q_SIGNALS:
    // After every choice in the list and every keystroke while typing.
    void changed();

private:
    void rebuild();
    void setCustomMode(bool on);

    QStringList m_suggestions;
    QStringList m_used;
    bool m_custom = false;
    bool m_rebuilding = false;
    QLabel* m_caption;
    QComboBox* m_combo;
    QWidget* m_customRow;
    OutlinedField* m_field;
    QToolButton* m_backToList;
};

} // namespace vd
