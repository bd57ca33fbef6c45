#pragma once

#include "data/services/apiary/public/feeding_guidance_service.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace vd {

class ExpandingCardHeader;
class SourceLinks;

// What to feed now, folded to its headline; unfolded, why, the supers warning and the extension
// pages the advice comes from. Takes no room until the advice is known.
class FeedingGuidanceCard : public QFrame {
    Q_OBJECT
public:
    explicit FeedingGuidanceCard(QWidget* parent, ProviderContainer* container = nullptr);

    void showGuidance(const FeedingGuidance& advice);
    bool isExpanded() const;
    void setExpanded(bool expanded);

    // The pages behind the cited extension services, in the order shown.
    static const char* const kAlabamaUrl;
    static const char* const kPennStateUrl;
    static const char* const kMsuUrl;

private:
    ConsumerRef m_ref;
    ExpandingCardHeader* m_header = nullptr;
    QLabel* m_headline = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_reasons = nullptr;
};

} // namespace vd
