#pragma once

#include "data/services/dashboard/public/fertigation_refill.h"
#include "features/home/async_card_gate.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace vd {

class FertigationRow;
class ProviderContainer;
class ProviderSubscription;
class SectionCard;

// "Fertigation": the tanks due for a refill, overdue first. Hidden when none is due. Rows are
// kept across updates; a refill logged anywhere shows at once.
class FertigationCard : public AsyncCardGate {
    Q_OBJECT
public:
    explicit FertigationCard(QWidget* parent = nullptr, ProviderContainer* container = nullptr);
    ~FertigationCard() override;

private:
    bool showRefills(const std::vector<FertigationRefill>& refills);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_subscription;
    SectionCard* m_frame;
    QVBoxLayout* m_rowColumn;
    std::map<QString, FertigationRow*> m_rows;
};

} // namespace vd
