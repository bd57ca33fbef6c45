#include "features/plants/catalogue/catalogue_pill.h"

#include "shared/surface_role.h"
#include "shared/ui_metrics.h"

#include <QLabel>

namespace vd {

QLabel* cataloguePill(const QString& text, SurfaceRole role, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(typeFont(TypeRole::labelMedium));
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setChipRole(label, role, 9);
    return label;
}

} // namespace vd
