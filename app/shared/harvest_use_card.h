#pragma once

#include "data/services/advisories/public/harvest_uses.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <QSet>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vd {

class ExpandingCardHeader;

// Sourced ways to use or keep a harvest, as a collapsed card: a crop's uses (plant detail), or
// those of animal outputs (eggs on the flock screen, honey and wax on the hives). Each use links
// to its publisher's page; preservation uses add the jar and source caveats, and the user's
// country its food-safety authority. With no use the card takes no room at all.
class HarvestUseCard : public QFrame {
    Q_OBJECT
public:
    // A crop name lists the crop's uses; without one, the outputs' (by default the produce set,
    // which holds none).
    explicit HarvestUseCard(std::optional<QString> cropName, QSet<OutputKind> outputs = {OutputKind::produce},
                            QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    // Shows another crop's uses (the plant detail screen reuses one card).
    void setCropName(const QString& cropName);
    bool isExpanded() const;
    void setExpanded(bool expanded);
    const std::vector<HarvestUse>& uses() const { return m_uses; }

private:
    void rebuild();
    void addMethodGroup(UseMethod method, const std::vector<const HarvestUse*>& uses);
    void addUseRow(const HarvestUse& use);
    void addLinkRow(const QString& icon, const QString& text, const QString& link, const QString& objectName,
                    QWidget* parent = nullptr, QVBoxLayout* into = nullptr);
    void addCaveatBlock(const QString& title, const QString& body, const QString& objectName);
    void clearBody();

    ConsumerRef m_ref;
    std::optional<QString> m_cropName;
    QSet<OutputKind> m_outputs;
    std::optional<QString> m_countryCode;
    std::vector<HarvestUse> m_uses;
    ExpandingCardHeader* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
};

} // namespace vd
