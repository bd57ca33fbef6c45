#include "features/home/fertigation_card.h"
#include "l10n/app_localizations.h"

#include "features/home/fertigation_row.h"
#include "shared/dashboard_card.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/ui_metrics.h"

#include <QVBoxLayout>
#include <set>

namespace vd {

FertigationCard::FertigationCard(QWidget* parent, ProviderContainer* container)
    : AsyncCardGate(
          AppLocalizations::ofOrTemplate().dashboardFertigationTitle(),
          [this] {
              if (m_container)
                  m_container->invalidate(fertigationRefillsProvider);
          },
          new SectionCard(AppLocalizations::ofOrTemplate().dashboardFertigationTitle()), parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("fertigationCard"));
    m_frame = static_cast<SectionCard*>(card());
    m_frame->setAccessibleName(QStringLiteral("fertigationCard"));
    m_rowColumn = new QVBoxLayout;
    m_rowColumn->setSpacing(spacing::s);
    m_frame->content()->addLayout(m_rowColumn);
    if (!m_container)
        return;
    m_subscription = m_container->listen(
        fertigationRefillsProvider,
        [this](const AsyncValue<std::vector<FertigationRefill>>& v) {
            present<std::vector<FertigationRefill>>(
                v, [this](const std::vector<FertigationRefill>& refills) { return showRefills(refills); });
        },
        true);
}

FertigationCard::~FertigationCard() = default;

bool FertigationCard::showRefills(const std::vector<FertigationRefill>& refills) {
    std::set<QString> keep;
    for (std::size_t i = 0; i < refills.size(); ++i) {
        const auto& refill = refills[i];
        keep.insert(refill.setup.id);
        auto found = m_rows.find(refill.setup.id);
        if (found == m_rows.end())
            found = m_rows.emplace(refill.setup.id, new FertigationRow(refill, m_container, m_frame)).first;
        else
            found->second->setRefill(refill);
        FertigationRow* row = found->second;
        row->setDividerVisible(i > 0);
        m_rowColumn->removeWidget(row);
        m_rowColumn->insertWidget(static_cast<int>(i), row);
        row->show();
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        // Detached first: its "Log refill" may be what led here.
        it->second->hide();
        it->second->setParent(nullptr);
        it->second->deleteLater();
        it = m_rows.erase(it);
    }
    return !refills.empty();
}

} // namespace vd
