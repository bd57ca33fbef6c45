/*
 * Shows the breeds a recommender ranks for one poultry kind, together with a sheet for changing
 * the preferences behind that ranking. A reload sends the kind, the active property and a limit to
 * the service, and the answer decides both what the inner view lists and whether the card is
 * visible. Tuning loads the stored preferences, builds the sheet from them and passes a reload as
 * the follow-up, so both paths end in the same request. Requests are numbered, because several may
 * be under way at once.
 */
#include "features/animals/breeds/poultry_recommendation_card.h"

#include "data/services/recommendation/public/recommendation_api.h"
#include "features/animals/animal_prefs_sheet.h"
#include "features/animals/breeds/breed_detail_screen.h"
#include "features/animals/breeds/breed_facet.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/recommendations/recommendation_card_view.h"
#include "shared/sheet_answer.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {

// Sent with each request; the card does not shorten the answer itself.
constexpr int kPoultryRecLimit = 10;

const AppLocalizations& poultryRecTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The tuning sheet: purpose chips, calm and heritage switches.
class PoultryPrefsSheet : public AnimalPrefsSheet {
    Q_OBJECT
public:
    PoultryPrefsSheet(const PoultryPrefsData& loaded, std::shared_ptr<RecommendationApi> recommendation)
        : AnimalPrefsSheet(QStringLiteral("poultryPrefs"), std::move(recommendation)) {
        const auto& t = poultryRecTexts();
        QVBoxLayout* column = this->column();
        // In the order of PoultryPurposePref.
        m_purpose = new BreedFacet(t.stockPrefsPurpose(),
                                   {t.stockPrefsAny(), t.poultryPrefsEggs(), t.stockPrefsMeat(),
                                    t.poultryPrefsDual(), t.poultryPrefsOrnamental()},
                                   QStringLiteral("poultryPrefsPurpose"), this);
        // The stored enum value serves directly as the chip index, so value 2 selects the third
        // chip, meat. Moving a chip without moving its enum value would show and save the wrong
        // purpose.
        m_purpose->setCurrent(int(loaded.purpose));
        column->addWidget(m_purpose);
        m_calm = new BreedSwitchRow(t.poultryPrefsCalm(), t.poultryPrefsCalmHint(),
                                    QStringLiteral("poultryPrefsCalm"), this);
        m_calm->setChecked(loaded.wantCalm);
        column->addWidget(m_calm);
        m_heritage = new BreedSwitchRow(t.stockPrefsHeritage(), t.poultryPrefsHeritageHint(),
                                        QStringLiteral("poultryPrefsHeritage"), this);
        m_heritage->setChecked(loaded.wantHeritage);
        column->addWidget(m_heritage);
        addButtons();
        errorLabel()->setWordWrap(true);
    }

protected:
    QFuture<Result<void>> write() override {
        // No extras here: the service keeps the keys already stored.
        PoultryPrefsData next;
        // The reverse of the constructor's cast. A negative index, as with no chip selected, is
        // raised to 0 and so saved as the first chip, "any".
        next.purpose = static_cast<PoultryPurposePref>(std::max(0, m_purpose->current()));
        next.wantCalm = m_calm->isChecked();
        next.wantHeritage = m_heritage->isChecked();
        return recommendation().savePoultryPrefs(next);
    }

private:
    BreedFacet* m_purpose = nullptr;
    BreedSwitchRow* m_calm = nullptr;
    BreedSwitchRow* m_heritage = nullptr;
};

} // namespace

// Builds the view, hides the card and only then asks for a ranking. The explicit hide matters:
// without it the card would appear with its parent before there is an answer. With no container
// the reload returns at once and the card stays hidden.
PoultryRecommendationCard::PoultryRecommendationCard(QString kind, int margin, ProviderContainer* container,
                                                     QWidget* parent)
    : QWidget(parent)
    , m_ref(container)
    , m_kind(std::move(kind)) {
    setObjectName(QStringLiteral("poultryRecommendationCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    m_view = new RecommendationCardView(
        [this] { tune(); },
        [this](const RecResult& result) {
            HomeTabPages::pushFrom(this, new BreedDetailScreen(result.candidate.id, m_ref.containerOrNull()));
        },
        {}, this);
    column->addWidget(m_view);
    hide();
    reload();
}

const std::vector<RecResult>& PoultryRecommendationCard::results() const {
    return m_view->results();
}

// Can be called again while an earlier ranking is still under way; what is on display stays until
// the new answer comes.
void PoultryRecommendationCard::reload() {
    if (!m_ref.hasContainer())
        return;
    const auto recommendation = m_ref.read(faceProvider<RecommendationApi>());
    // Stays empty while the provider has no value. The ranking is then asked for without a place
    // rather than delayed.
    std::optional<QString> place;
    const auto active = m_ref.readAsync(activePropertyIdProvider);
    if (active.hasValue())
        place = active.value();
    // Marks this request as the newest. If requests 1 and 2 overlap and 1 answers last, it finds
    // m_asked at 2 and is dropped, so it cannot overwrite the newer ranking.
    const int asked = ++m_asked;
    auto ranking = recommendation->poultrySuggestions(m_kind, place, kPoultryRecLimit);
    whenAnswered(this, std::move(ranking), [this, asked](Result<std::vector<RecResult>> ranked) {
        if (asked != m_asked)
            return;
        // Nothing to suggest, or no ranking: the card takes no space.
        m_view->setResults(ranked.ok() ? ranked.value() : std::vector<RecResult>{});
        // Reads the view's list, so it must follow setResults; an answer with breeds also brings
        // back a card hidden by an earlier empty one.
        setVisible(!m_view->results().empty());
    });
}

void PoultryRecommendationCard::tune() {
    if (!m_ref.hasContainer())
        return;
    const auto recommendation = m_ref.read(faceProvider<RecommendationApi>());
    // The factory keeps its own copy of the service handle, since it needs the loaded preferences
    // and may run after this method has returned.
    tuneAnimalPrefs<PoultryPrefsData>(
        this, recommendation->poultryPrefs(),
        [recommendation](const PoultryPrefsData& loaded) -> AnimalPrefsSheet* {
            return new PoultryPrefsSheet(loaded, recommendation);
        },
        [this] { reload(); });
}

} // namespace vd

#include "poultry_recommendation_card.moc"
