#include "features/plants/catalogue/catalogue_pill.h"

#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QLabel>

namespace vd {

QLabel* cataloguePill(const QString& text, const QColor& background, const QColor& foreground,
                      const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(typeFont(TypeRole::labelMedium));
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    label->setStyleSheet(
        QStringLiteral("QLabel#%1 { background: %2; color: %3; border-radius: 9px; padding: 2px 10px; }")
            .arg(name, cssColor(background), cssColor(foreground)));
    return label;
}

} // namespace vd
