#include "features/insights/insights_frame.h"

#include "data/helpers/friendly_error.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

namespace vd {

QProgressBar* insightsThinProgress(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("insightsProgress"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    setStyleRole(bar, StyleRole::thin); // drawn by the theme
    return bar;
}

QLabel* insightsFailureText(std::exception_ptr error, QWidget* parent) {
    auto* label = typeLabel(friendlyError(error), TypeRole::bodySmall, activeColorScheme().error, parent);
    label->setObjectName(QStringLiteral("insightsFailure"));
    return label;
}

QLabel* insightsMutedText(const QString& text, QWidget* parent) {
    auto* label = typeLabel(text, TypeRole::bodySmall, activeColorScheme().outline, parent);
    label->setObjectName(QStringLiteral("insightsMuted"));
    return label;
}

void clearInsightsLayout(QWidget* holder) {
    QLayout* layout = holder->layout();
    if (!layout)
        return;
    // Nested rows leave their widgets to the holder: delete every child, then the items.
    // Callers rebuild from queued calls, never from a signal of what they delete.
    qDeleteAll(holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
}

} // namespace vd
