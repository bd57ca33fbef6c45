#include "shared/suggested_value_picker.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

SuggestedValuePicker::SuggestedValuePicker(const QString& label, const QStringList& suggestions,
                                           const QStringList& usedValues, const QString& hint,
                                           QWidget* parent)
    : QWidget(parent)
    , m_suggestions(suggestions)
    , m_used(usedValues) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);

    m_caption = new QLabel(label, this);
    m_caption->setObjectName(QStringLiteral("pickerLabel"));
    m_caption->setFont(typeFont(TypeRole::labelMedium));
    setLabelColor(m_caption, activeColorScheme().onSurfaceVariant);
    column->addWidget(m_caption);
    // The forms' own drop-down: picks only from the open list, and as high as the fields beside it.
    m_combo = new ChoiceDropDown(this);
    m_combo->setObjectName(QStringLiteral("pickerDropdown"));
    m_combo->setAccessibleName(label);
    m_combo->setMinimumHeight(40);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(12);
    column->addWidget(m_combo);

    m_customRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_customRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::xs);
    m_field = new OutlinedField(label, m_customRow);
    m_field->setHint(hint);
    m_field->edit()->setObjectName(QStringLiteral("pickerCustomText"));
    row->addWidget(m_field, 1);
    m_backToList = iconButton(QStringLiteral("arrow_drop_down"), t.suggestedValueChooseFromList(),
                              QStringLiteral("pickerChooseFromList"), m_customRow);
    row->addWidget(m_backToList);
    column->addWidget(m_customRow);
    m_customRow->hide();

    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString chosen = m_combo->itemData(index).toString();
        if (chosen == QLatin1String(kAddCustom)) {
            m_field->edit()->clear();
            setCustomMode(true);
        } else {
            m_field->edit()->setText(chosen);
            rebuild();
        }
        Q_EMIT changed();
    });
    connect(m_field->edit(), &QLineEdit::textEdited, this, [this] { Q_EMIT changed(); });
    connect(m_backToList, &QToolButton::clicked, this, [this] { setCustomMode(false); });
    rebuild();
}

QString SuggestedValuePicker::value() const {
    return m_field->edit()->text();
}

void SuggestedValuePicker::setValue(const QString& text) {
    m_field->edit()->setText(text);
    rebuild();
}

QLineEdit* SuggestedValuePicker::edit() const {
    return m_field->edit();
}

QStringList SuggestedValuePicker::options() const {
    QStringList out;
    QSet<QString> taken;
    const auto take = [&](const QString& raw) {
        const QString text = raw.trimmed();
        if (text.isEmpty() || taken.contains(text.toLower()))
            return;
        taken.insert(text.toLower());
        out << text;
    };
    for (const auto& s : m_suggestions)
        take(s);
    for (const auto& s : m_used)
        take(s);
    take(value());
    return out;
}

void SuggestedValuePicker::rebuild() {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QStringList opts = options();
    m_combo->clear();
    m_combo->addItem(t.suggestedValueNotRecorded(), QString());
    for (const auto& o : opts)
        m_combo->addItem(o, o);
    m_combo->addItem(Icons::icon(QStringLiteral("add"), 18, activeColorScheme().primary),
                     t.suggestedValueAddCustom(), QString::fromLatin1(kAddCustom));
    m_combo->setItemData(m_combo->count() - 1, activeColorScheme().primary, Qt::ForegroundRole);
    // A text that equals an option but for case or blanks shows that option; the text is kept.
    const QString current = value().trimmed().toLower();
    int selected = 0;
    for (int i = 1; i <= opts.size(); ++i)
        if (opts[i - 1].toLower() == current)
            selected = i;
    m_combo->setCurrentIndex(current.isEmpty() ? 0 : selected);
}

void SuggestedValuePicker::setCustomMode(bool on) {
    m_custom = on;
    m_caption->setVisible(!on);
    m_combo->setVisible(!on);
    m_customRow->setVisible(on);
    if (on)
        m_field->edit()->setFocus();
    else
        rebuild();
}

} // namespace vd
