#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/treatment_label.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vd {

class ExpandingCardHeader;

// The catalogue of one kind of target as a collapsed card ("Varroa treatments", "Common
// medications"): every entry with its doses and sources, and the reminder to follow the label.
// While the catalogue loads, when it fails and when it is empty, the card does not show.
class TreatmentsReferenceCard : public QFrame {
    Q_OBJECT
public:
    TreatmentsReferenceCard(TreatmentTargetKind kind, const QString& title, QWidget* parent = nullptr,
                            ProviderContainer* container = nullptr);
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    void showEntries(const std::vector<TreatmentType>& entries);

    ConsumerRef m_ref;
    ExpandingCardHeader* m_header = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_entries = nullptr;
};

} // namespace vd
