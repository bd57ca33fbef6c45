#include "shared/chores/chore_sheet_column.h"

#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

QVBoxLayout* choreSheetColumn(QWidget* sheet, const QString& iconName, const QString& title,
                              const QString& titleName) {
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);

    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::m);
    header->addWidget(Icons::label(iconName, 28, activeColorScheme().primary, sheet));
    auto* label = new QLabel(title, sheet);
    if (!titleName.isEmpty())
        label->setObjectName(titleName);
    label->setFont(typeFont(TypeRole::titleLarge));
    label->setWordWrap(true);
    alignToReadingEdge(label);
    header->addWidget(label, 1);
    column->addLayout(header);
    return column;
}

} // namespace vd
