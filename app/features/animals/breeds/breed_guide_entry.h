#pragma once

#include "shared/providers/consumer_ref.h"

#include <QWidget>

class QPushButton;

namespace vd {

// The flock page's way into breed planning: a card that opens the planning guide and can be
// hidden into a one-line link (remembered across restarts).
class BreedGuideEntry : public QWidget {
    Q_OBJECT
public:
    explicit BreedGuideEntry(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

private:
    void showCollapsed(bool collapsed);
    void openGuide();

    ConsumerRef m_ref;
    QWidget* m_card;
    QPushButton* m_link;
};

} // namespace vd
