#pragma once

#include "data/api/result.h"
#include "data/services/mushrooms/public/mushrooms_api.h"
#include "data/services/plants/public/planting_list_item.h"
#include "shared/providers/consumer_ref.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QFuture>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace vd {

// The card of a mushroom planting: how it is grown, its stage (spent asks whether to archive the
// planting too), guidance for the method and the harvest log with "Log a harvest" and delete
// (asked first). It follows the planting row and the harvests.
class MushroomGrowingCard : public QFrame {
    Q_OBJECT
public:
    explicit MushroomGrowingCard(QString plantingId, ProviderContainer* container = nullptr,
                                 QWidget* parent = nullptr);

    // What the "Mark as spent?" dialog answers.
    enum class SpentChoice { cancel, justMarkSpent, archive };

    // The harvest's subtitle: "8 g", or the bare amount without a unit, and the notes, joined by
    // " · "; empty when there are neither.
    static QString harvestSubtitle(const MushroomFlush& flush);

private:
    void buildUi();
    void showPlanting(const Planting& planting);
    void showHarvests();
    void showStoredStage();
    QCoro::Task<> pickStage(MushroomStage stage);
    QCoro::Task<SpentChoice> confirmSpent();
    // Follows a write; a failure is logged and `failure` said. `done` learns whether it was
    // stored.
    void write(const QString& failure, QFuture<Result<void>> change,
               std::function<void(bool saved)> done = {});
    void remove(const QString& flushId);

    QString m_plantingId;
    ConsumerRef m_ref;
    std::optional<Planting> m_planting;
    std::vector<MushroomFlush> m_flushes;
    bool m_asking = false;

    QGridLayout* m_facts = nullptr;
    QComboBox* m_stage = nullptr;
    QLabel* m_guidance = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

} // namespace vd
