#pragma once

#include "data/services/animals/public/breed_fact_text.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vd {

class OutlinedField;

// The guide's word for a catalogue kind ("cattle" reads "Cattle", "donkey" "Donkeys"); the key
// itself, capitalised, for a kind it does not know.
QString livestockBreedKindWord(const QString& kind);
// The breeds' purposes as a sentence, in the guide's order of purposes and as stored: "dairy",
// "dairy & meat", "dairy, meat & fiber"; other purposes are left out, none gives nothing.
QString livestockPurposesSentence(const QStringList& purposes);
// "4 breeds · dairy & meat".
QString livestockBreedKindLine(const LivestockBreedKindSummary& kind);
// A catalogue row's line: "Dairy · Switzerland · Recovering (heritage)", the parts it has.
QString livestockBreedTileLine(const LivestockBreed& breed);
// The outside breed reference of a kind ("/goats" of the breeds site); none for other kinds.
std::optional<QString> livestockBreedReference(const QString& kind);
// The text of a fact of the details: a range "2–4", "Yes" / "No", a text capitalised. The numbers
// of a fact whose key names their unit ("butterfatPct", "milkYieldGalPerDay") carry it, in the
// profile's units: "4.5–5.5%", "2.8–4.7 L", "136–227 g / day".
QString livestockBreedFactValue(const QString& key, const nlohmann::ordered_json& value, Units units);
// The label of a fact key ("butterfatPct" reads "Butterfat", an unknown key capitalised) and of
// a weight key ("weight_doe_lb" reads "Doe weight").
QString livestockBreedFactLabel(const QString& key);
QString livestockBreedWeightLabel(const QString& key);

// The livestock breed guide: "Suggested for you" at the top, a card per kind of the catalogue and
// the note where the facts come from; a search over every breed by its names. Given a kind, the
// catalogue of that kind: its breeds, searchable, and where to learn more about them.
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
    QWidget* m_loading;
    QWidget* m_learnMore = nullptr;
    int m_asked = 0;
};

// One breed: its facts, with weights in the profile's units, and its sources. "Breed not found"
// for an id without a row, the failure for a read that failed.
class LivestockBreedDetailScreen : public Page {
    Q_OBJECT
public:
    explicit LivestockBreedDetailScreen(QString breedId, ProviderContainer* container = nullptr,
                                        QWidget* parent = nullptr);

private:
    void show(const LivestockBreed& breed, Units units);
    void showMessage(const QString& text);

    ConsumerRef m_ref;
    QStackedWidget* m_states;
    QLabel* m_message;
    QVBoxLayout* m_column;
};

} // namespace vd
