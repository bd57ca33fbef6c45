#include "features/plants/plots/row_picker_field.h"

#include "data/services/planning/public/planning_api.h"
#include "features/plants/choice_chips.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

RowPickerField::RowPickerField(ProviderContainer& container, const std::optional<QString>& plotId,
                               const std::optional<QString>& initial, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_plotId(plotId) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("rowPickerField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_field = new OutlinedField(t.plantsRowPlotOptional(), this);
    m_field->setHint(t.plantsRowPickerHint());
    m_field->edit()->setObjectName(QStringLiteral("rowPickerEdit"));
    m_field->edit()->setText(initial.value_or(QString()));
    column->addWidget(m_field);
    m_suggestions = new QWidget(this);
    m_suggestionsLayout = new QVBoxLayout(m_suggestions);
    m_suggestionsLayout->setContentsMargins(0, 0, 0, 0);
    m_suggestionsLayout->setSpacing(spacing::xs);
    column->addWidget(m_suggestions);
    connect(m_field->edit(), &QLineEdit::textChanged, this, [this] {
        Q_EMIT changed(value());
        showSuggestions();
    });
    load();
}

void RowPickerField::setPlotId(const std::optional<QString>& plotId) {
    m_plotId = plotId;
    load();
}

std::optional<QString> RowPickerField::value() const {
    const QString t = m_field->edit()->text().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QLineEdit* RowPickerField::edit() const {
    return m_field->edit();
}

QStringList RowPickerField::filtered(const QStringList& saved, const QString& text) {
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return saved;
    QStringList out;
    for (const QString& row : saved)
        if (row.toLower().contains(needle))
            out << row;
    return out;
}

void RowPickerField::load() {
    // A field without a plot offers nothing.
    if (!m_plotId || m_plotId == m_loadedFor) {
        showSuggestions();
        return;
    }
    const QString plotId = *m_plotId;
    whenAnswered(
        this, m_container.read(faceProvider<PlanningApi>())->savedRows(plotId),
        [this, plotId](const QStringList& saved) {
            if (m_plotId != plotId)
                return;
            m_saved = saved;
            m_loadedFor = plotId;
            showSuggestions();
        },
        [this](const Failure&) {
            // Suggestions are a convenience: without them the field still takes any name.
            m_saved.clear();
            showSuggestions();
        });
}

void RowPickerField::showSuggestions() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearLayout(m_suggestionsLayout);
    m_suggestions->setVisible(!m_saved.isEmpty());
    if (m_saved.isEmpty())
        return;
    const auto& s = activeColorScheme();
    const QString typed = m_field->edit()->text();
    const QStringList rows = filtered(m_saved, typed);
    if (rows.isEmpty()) {
        auto* note = typeLabel(t.plantsNoMatchingSavedRow(), TypeRole::bodySmall, s.outline, m_suggestions);
        note->setObjectName(QStringLiteral("newRowNote"));
        QFont f = note->font();
        f.setItalic(true);
        note->setFont(f);
        m_suggestionsLayout->addWidget(note);
        return;
    }
    auto* chips = new ChoiceChips(m_suggestions);
    chips->setObjectName(QStringLiteral("rowChips"));
    chips->setExclusive(false);
    const QString chosen = typed.trimmed().toLower();
    for (const QString& row : rows)
        chips->add(row, row.toLower() == chosen, QStringLiteral("rowChip_") + row, [this, row] {
            m_field->edit()->setText(row);
            m_field->edit()->setCursorPosition(static_cast<int>(row.size()));
        });
    m_suggestionsLayout->addWidget(chips);
    m_suggestionsLayout->addWidget(
        typeLabel(t.plantsClickSavedRowUse(), TypeRole::bodySmall, s.outline, m_suggestions));
}

} // namespace vd
