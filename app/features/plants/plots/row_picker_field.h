#pragma once

#include "shared/providers/providers.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace vd {

class OutlinedField;

// "Row in plot (optional)": a text field with the plot's saved rows offered as chips below it.
// It never writes saved rows; the form that saves the planting adds a new name to the plot.
class RowPickerField : public QWidget {
    Q_OBJECT
public:
    RowPickerField(ProviderContainer& container, const std::optional<QString>& plotId,
                   const std::optional<QString>& initial, QWidget* parent = nullptr);

    // Loads the other plot's saved rows; the typed text stays. Nothing when they are loaded already.
    void setPlotId(const std::optional<QString>& plotId);
    // The trimmed text, none when blank.
    std::optional<QString> value() const;
    QLineEdit* edit() const;
    const QStringList& savedRows() const { return m_saved; }
    // The saved rows matching the typed text, in saved order (all of them for a blank text).
    static QStringList filtered(const QStringList& saved, const QString& text);

Q_SIGNALS:
    void changed(std::optional<QString> row);

private:
    void load();
    void showSuggestions();

    ProviderContainer& m_container;
    std::optional<QString> m_plotId;
    std::optional<QString> m_loadedFor;
    QStringList m_saved;
    OutlinedField* m_field;
    QWidget* m_suggestions;
    QVBoxLayout* m_suggestionsLayout;
};

} // namespace vd
