#include "features/plants/plots/plot_section_card.h"

#include "features/plants/plots/plot_widget_parts.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

PlotSectionCard::PlotSectionCard(const QString& objectName, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(objectName);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                      .arg(objectName, cssColor(activeColorScheme().surfaceContainer))
                      .arg(radius::medium));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    m_column->setSpacing(spacing::s);
    m_header = new QHBoxLayout;
    m_caption = plotCaption(caption, this);
    m_header->addWidget(m_caption, 1);
    m_column->addLayout(m_header);
}

} // namespace vd
