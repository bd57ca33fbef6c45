#pragma once

#include "data/services/catalogue/public/variety_facts.h"

#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace vd {

class FlowLayout;

// A variety's grow facts as small cards (filled from the crop's default variety), the salt
// warning for the active place, the notes, the grow-guide link and the sources.
class VarietyFactsView : public QWidget {
    Q_OBJECT
public:
    VarietyFactsView(Crop crop, Variety variety, QWidget* parent = nullptr);
    // The same crop's variety again (after its zones were filled, say).
    void setVariety(const Variety& variety);
    void setCropDefault(const std::optional<Variety>& cropDefault);
    void setSaltAdvisory(const std::optional<QString>& advisory);

private:
    void showFacts();

    Crop m_crop;
    Variety m_variety;
    std::optional<Variety> m_default;
    QWidget* m_cardsHost;
    FlowLayout* m_cards;
    QWidget* m_advisory;
    QLabel* m_advisoryText;
    QLabel* m_notes;
    QWidget* m_guide;
    QLabel* m_attribution;
};

} // namespace vd
