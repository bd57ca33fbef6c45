#pragma once

#include "data/api/result.h"
#include "data/services/care/public/plant_disease_rules.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QFuture>
#include <QSet>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vd {

// The diseases logged on one planting: the active ones, most severe first, each opening to its
// treatments, links and actions; "Add" opens the add-disease screen; the resolved ones in a
// collapsible footer with "Restore". Both lists follow the table.
class DiseaseCard : public QFrame {
    Q_OBJECT
public:
    explicit DiseaseCard(QString plantingId, ProviderContainer* container = nullptr,
                         QWidget* parent = nullptr);

    // "Resolved 2026-03-05 · active 3 days".
    static QString pastLine(const PlantDisease& disease);

private:
    void showActive(const AsyncValue<std::vector<PlantDisease>>& value);
    void showPast(const AsyncValue<std::vector<PlantDisease>>& value);
    QCoro::Task<> resolve(PlantDisease disease);
    void remove(const PlantDisease& disease);
    void restore(const QString& id);
    // Follows a write; a failure is logged and said in a snack bar.
    void write(QFuture<Result<void>> change);

    QString m_plantingId;
    ConsumerRef m_ref;
    QSet<QString> m_expanded;
    bool m_pastExpanded = false;
    std::vector<PlantDisease> m_past;
    QVBoxLayout* m_active;
    QWidget* m_footer;
    QPushButton* m_pastToggle;
    QVBoxLayout* m_pastRows;
};

} // namespace vd
