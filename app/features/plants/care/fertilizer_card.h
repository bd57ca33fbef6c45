#pragma once

#include "data/services/fertilizer/public/fertilizer_recommendation.h"
#include "data/services/fertilizer/public/plant_care_context.h"
#include "shared/providers/consumer_ref.h"

#include <QFrame>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace vd {

class ExpansionTile;
class FertilizerRecBody;

// Everything about feeding one planting, in one collapsed card "Fertilizer guidance": this
// season's feedings (and the log sheet), the soil tests tagged to it, and the general advice for
// its crop in the user's units. Each part follows its own providers.
class FertilizerCard : public QFrame {
    Q_OBJECT
public:
    explicit FertilizerCard(QString plantingId, ProviderContainer* container = nullptr,
                            QWidget* parent = nullptr);

    // The heading of the tagged tests: "BASED ON YOUR SOIL TEST" or "… TESTS".
    static QString taggedTestsHeading(std::size_t count);

private:
    void showTaggedTests(const AsyncValue<std::vector<SoilTest>>& tests);
    void showRecommendation();

    QString m_plantingId;
    ConsumerRef m_ref;
    Units m_units = Units::imperial;
    AsyncValue<std::optional<FertilizerRecommendation>> m_rec =
        AsyncValue<std::optional<FertilizerRecommendation>>::loading();
    ExpansionTile* m_tile;
    QVBoxLayout* m_testsHost;
    QProgressBar* m_recLoading;
    QLabel* m_recMessage;
    QVBoxLayout* m_recHost;
    FertilizerRecBody* m_body = nullptr;
};

} // namespace vd
