#pragma once

#include "data/services/animals/public/breeding_card.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vd {

class ProviderSubscription;

// The "Breeding" card of one bird: its mother and father lines, its traits for its kind (the logs
// fill the gaps) and, for chickens, what the logged broody spells suggest, with one button that
// stores it. Takes no space when it has nothing to show.
class BirdBreedingCard : public QFrame {
    Q_OBJECT
public:
    explicit BirdBreedingCard(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~BirdBreedingCard() override;

    // The lines load again only for another bird or other parents; the rest follows the row.
    void setBird(const Bird& bird);

private:
    void loadLines();
    void loadLogged();
    void rebuild();
    void apply(BroodinessLevel level);

    ConsumerRef m_ref;
    std::optional<Bird> m_bird;
    std::optional<BirdParentLines> m_lines;
    bool m_linesDone = false;
    int m_linesAsked = 0;
    std::optional<BirdLoggedTraits> m_logged;
    int m_loggedAsked = 0;
    std::unique_ptr<ProviderSubscription> m_events;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace vd
