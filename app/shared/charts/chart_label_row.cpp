#include "shared/charts/chart_label_row.h"

#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vd {

QWidget* chartLabelRow(const QStringList& labels, const QColor& color, int pixelSize, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chartLabelRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (const QString& text : labels) {
        auto* label = typeLabel(text, TypeRole::labelSmall, color, row, true);
        QFont f = label->font();
        f.setPixelSize(pixelSize);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(label, 1);
    }
    return row;
}

} // namespace vd
