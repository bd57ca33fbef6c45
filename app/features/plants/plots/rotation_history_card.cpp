#include "features/plants/plots/rotation_history_card.h"

#include "data/services/plots/public/plots_api.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "l10n/app_localizations.h"
#include "platform/service_settings.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/source_links.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vd {

QString RotationHistoryCard::sourceUrl() {
    return ServiceSettings::baseUrl(QStringLiteral("rotationGuide"),
                                    QStringLiteral("https://gardening.cals.cornell.edu"))
               .toString() +
           QStringLiteral("/gardening/food-gardening/rotating-vegetables-by-family");
}

RotationHistoryCard::RotationHistoryCard(const QString& plotId, ProviderContainer& container, QWidget* parent)
    : PlotSectionCard(QStringLiteral("rotationHistoryCard"),
                      AppLocalizations::ofOrTemplate().plantsPlotRotationCaption(), parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(spacing::xs);
    column()->addLayout(m_list);
    column()->addWidget(new SourceLinks({SourceRef(sourceUrl(), t.plantsRotationSourceCornell())}, this));
    hide();
    m_stream = container.read(faceProvider<PlotsApi>())->watchRotationHistory(plotId);
    QPointer<RotationHistoryCard> self(this);
    m_stream->listen(
        [self](const QStringList& lines) {
            if (!self)
                return;
            self->m_lines = lines;
            self->showLines();
        },
        [self](std::exception_ptr) {
            // A failed history read shows no card.
            if (self)
                self->hide();
        });
}

void RotationHistoryCard::showLines() {
    clearLayout(m_list);
    const auto& s = activeColorScheme();
    for (const QString& text : m_lines) {
        auto* line = new QHBoxLayout;
        line->setSpacing(spacing::xs);
        line->addWidget(Icons::label(QStringLiteral("autorenew"), 16, s.outline, this), 0, Qt::AlignTop);
        auto* label = typeLabel(text, TypeRole::bodySmall, s.onSurface, this);
        label->setObjectName(QStringLiteral("rotationLine"));
        line->addWidget(label, 1);
        m_list->addLayout(line);
    }
    setVisible(!m_lines.isEmpty());
}

} // namespace vd
