#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "shared/page.h"
#include "shared/providers/async_value.h"
#include "shared/providers/consumer_ref.h"

#include <optional>

class QStackedLayout;
class QLabel;
class QVBoxLayout;

namespace vd {

class BreedSwitchRow;
struct UserProfileData;

// One poultry breed's page: its tags, description and facts, weights in the profile's units, the
// bantam form on a switch when the breed has one, and where its facts come from.
class BreedDetailScreen : public Page {
    Q_OBJECT
public:
    explicit BreedDetailScreen(QString breedId, ProviderContainer* container = nullptr,
                               QWidget* parent = nullptr);

    bool bantamView() const { return m_bantam; }

private:
    void showBreed(const AsyncValue<std::optional<Breed>>& state);
    void render();
    void openSource();

    ConsumerRef m_ref;
    QString m_id;
    QStackedLayout* m_states;
    QLabel* m_message;
    QWidget* m_pageHolder;
    std::optional<Breed> m_breed;
    std::optional<Units> m_units;
    bool m_bantam = false;
};

} // namespace vd
