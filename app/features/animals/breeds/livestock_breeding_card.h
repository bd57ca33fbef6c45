#pragma once

#include "data/services/animals/public/breeding_card.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>

class QVBoxLayout;

namespace vd {

// The "Breeding" card of one animal: its mother and father lines, its traits for its kind (the
// logs fill the gaps) and, for goats and sheep, what the logged dewormings suggest about parasite
// resistance, with one button that stores it. Takes no space when it has nothing to show.
class LivestockBreedingCard : public QFrame {
    Q_OBJECT
public:
    LivestockBreedingCard(LivestockData animal, ProviderContainer* container = nullptr,
                          QWidget* parent = nullptr);

private:
    void rebuild();
    void apply(ParasiteResistanceLevel level);

    ConsumerRef m_ref;
    LivestockData m_animal;
    std::optional<LivestockParentLines> m_lines;
    bool m_linesDone = false;
    std::optional<LivestockLoggedTraits> m_logged;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace vd
