/*
 * Shows an error text in a coloured frame that takes up no room in a layout while there is no
 * error.
 */
#include "shared/error_box.h"

#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vd {

ErrorBox::ErrorBox(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("errorBox"));
    setSurfaceRole(this, SurfaceRole::errorContainer, radius::small);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("errorText"));
    // Error texts may contain characters that look like markup; they are shown as they are.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFont(typeFont(TypeRole::bodyMedium));
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    alignToReadingEdge(m_label);
    layout->addWidget(m_label);
    hide();
}

void ErrorBox::setError(const std::optional<QString>& text) {
    m_label->setText(text.value_or(QString()));
    // An empty string counts as no error, just like nullopt.
    setVisible(text.has_value() && !text->isEmpty());
}

QString ErrorBox::text() const {
    // isHidden() tests the box's own state, so the text is also returned while the parent window
    // is not yet shown.
    return isHidden() ? QString() : m_label->text();
}

} // namespace vd
