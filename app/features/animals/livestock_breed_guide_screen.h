#pragma once

#include "data/services/animals/livestock_api.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <optional>

class QLabel;
class QVBoxLayout;

namespace vd {

class OutlinedField;

// The guide's word for a catalogue kind ("cattle" reads "Cattle", "donkey" "Donkeys"); the key
// itself, capitalised, for a kind it does not know.
QString livestockBreedKindWord(const QString& kind);
// "4 breeds · dairy & meat".
QString livestockBreedKindLine(const LivestockBreedKindSummary& kind);

// The livestock breed guide: a card per kind of the catalogue, and a search over every breed by
// its names. A kind's card lists its breeds; a breed opens its page.
class LivestockBreedGuideScreen : public Page {
    Q_OBJECT
public:
    explicit LivestockBreedGuideScreen(std::optional<QString> kind = std::nullopt,
                                       ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    void search(const QString& text);

private:
    void showKinds(const std::vector<LivestockBreedKindSummary>& kinds);
    void showBreeds(const std::vector<LivestockBreed>& breeds);
    void reload();

    ConsumerRef m_ref;
    std::optional<QString> m_kind;
    OutlinedField* m_search;
    QVBoxLayout* m_rows;
    QLabel* m_message;
    int m_asked = 0;
};

// One breed: its facts, with weights in the profile's units.
class LivestockBreedDetailScreen : public Page {
    Q_OBJECT
public:
    explicit LivestockBreedDetailScreen(QString breedId, ProviderContainer* container = nullptr,
                                        QWidget* parent = nullptr);

private:
    void show(const LivestockBreed& breed, Units units);

    ConsumerRef m_ref;
    QVBoxLayout* m_column;
};

} // namespace vd
