#include "features/plants/plots/plot_section_card.h"

#include "features/plants/plots/plot_widget_parts.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

PlotSectionCard::PlotSectionCard(const QString& objectName, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(objectName);
    setSurfaceRole(this, SurfaceRole::container);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    m_column->setSpacing(spacing::s);
    m_header = new QHBoxLayout;
    m_caption = plotCaption(caption, this);
    m_header->addWidget(m_caption, 1);
    m_column->addLayout(m_header);
}

} // namespace vd
