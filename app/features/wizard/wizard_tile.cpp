#include "features/wizard/wizard_tile.h"

#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vd {

WizardTile::WizardTile(QWidget* parent, const char* objectName)
    : QFrame(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleRole(this, StyleRole::choiceTile);
}

void WizardTile::setSelected(bool selected) {
    setProperty("selected", selected);
    style()->unpolish(this);
    style()->polish(this);
}

void WizardTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        onTap();
}

QVBoxLayout* WizardTile::titleAndText(const QString& title, const QString& body, QWidget* parent,
                                      QHBoxLayout* titleRow) {
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, parent);
    heading->setObjectName(QStringLiteral("tileTitle"));
    heading->setFont(typeFont(TypeRole::titleMedium));
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    alignToReadingEdge(heading);
    if (titleRow) {
        titleRow->insertWidget(0, heading);
        texts->addLayout(titleRow);
    } else {
        texts->addWidget(heading);
    }
    auto* detail = new QLabel(body, parent);
    detail->setWordWrap(true);
    detail->setFont(typeFont(TypeRole::bodyMedium));
    setLabelColor(detail, activeColorScheme().onSurfaceVariant);
    detail->setAttribute(Qt::WA_TransparentForMouseEvents);
    alignToReadingEdge(detail);
    texts->addWidget(detail);
    return texts;
}

} // namespace vd
