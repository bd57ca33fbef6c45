/*
 * Lays a small icon beside a text label in one colour. The constructor passes its text through
 * setText, so the first text and later ones get the same choice between italic and upright.
 */
#include "features/home/context_note.h"

#include "shared/icons.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vd {

ContextNote::ContextNote(const QString& icon, const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top, the icon stays beside the first line when the text needs several.
    row->addWidget(Icons::label(icon, 15, color, this), 0, Qt::AlignTop);
    m_text = typeLabel(QString(), TypeRole::bodySmall, color, this);
    row->addWidget(m_text, 1);
    setText(text);
}

void ContextNote::setText(const QString& text) {
    m_text->setText(text);
    QFont font = m_text->font();
    // Arabic has no italic face here: slanting it draws empty boxes.
    font.setItalic(!text.isRightToLeft());
    m_text->setFont(font);
}

QString ContextNote::text() const {
    return m_text->text();
}

} // namespace vd
