/*
 * Shows a list of muted notes that is rebuilt when the texts change and takes no space while it is
 * empty.
 */
#include "features/plants/plots/folk_antagonism_notes.h"

#include "features/plants/plots/plot_widget_parts.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

FolkAntagonismNotes::FolkAntagonismNotes(QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("folkNotes"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing::xs);
    hide();
}

void FolkAntagonismNotes::setNotes(const QStringList& notes) {
    // The same texts again keep their labels. An empty list still goes on, so that the widget is
    // hidden.
    if (notes == m_notes && !notes.isEmpty())
        return;
    m_notes = notes;
    // The old lines have to go first, since the loop appends to the same column.
    clearLayout(m_column);
    const auto& s = activeColorScheme();
    for (const QString& note : m_notes) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing::xs);
        line->addWidget(Icons::label(QStringLiteral("info"), 14, s.outline, this), 0, Qt::AlignTop);
        auto* text = typeLabel(note, TypeRole::bodySmall, s.outline, this);
        text->setObjectName(QStringLiteral("folkNote"));
        line->addWidget(text, 1);
        m_column->addLayout(line);
    }
    setVisible(!m_notes.isEmpty());
}

} // namespace vd
