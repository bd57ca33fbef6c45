#include "features/planning/plan_year_tabs.h"

#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

// A tab whose page is not built yet says so in one line.
QWidget* notBuiltYet(const QString& text, const QString& objectName, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    auto* label = typeLabel(text, TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, page);
    label->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(2);
    return page;
}

} // namespace

QWidget* makeSuggestAPlotTab(const QStringList& focusZoneIds, ProviderContainer* container, QWidget* parent) {
    Q_UNUSED(focusZoneIds);
    Q_UNUSED(container);
    return notBuiltYet(QStringLiteral("Placing crops in plots is not built yet."),
                       QStringLiteral("suggestAPlotTab"), parent);
}

QWidget* makePlotTimelineTab(ProviderContainer* container, QWidget* parent) {
    Q_UNUSED(container);
    return notBuiltYet(QStringLiteral("The plot timeline is not built yet."),
                       QStringLiteral("plotTimelineTab"), parent);
}

} // namespace vd
