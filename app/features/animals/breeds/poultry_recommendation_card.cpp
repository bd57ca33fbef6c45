#include "features/animals/breeds/poultry_recommendation_card.h"

#include "data/api/apis.h"
#include "data/services/recommendation/animal_recommendation_api.h"
#include "features/animals/breeds/breed_detail_screen.h"
#include "features/animals/breeds/breed_facet.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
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

constexpr int kPoultryRecLimit = 10;

const AppLocalizations& poultryRecTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The tuning sheet: purpose chips, calm and heritage switches. Saves itself; a failed save keeps it
// open with the choices and says why.
class PoultryPrefsSheet : public QWidget {
    Q_OBJECT
public:
    PoultryPrefsSheet(const PoultryPrefsData& loaded, std::shared_ptr<const Apis> apis)
        : m_apis(std::move(apis)) {
        setObjectName(QStringLiteral("poultryPrefsSheet"));
        const auto& t = poultryRecTexts();
        const ColorScheme& s = activeColorScheme();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::xl);
        column->setSpacing(spacing::m);
        column->addWidget(typeLabel(t.stockRecTune(), TypeRole::titleLarge, {}, this));
        // In the order of PoultryPurposePref.
        m_purpose = new BreedFacet(t.stockPrefsPurpose(),
                                   {t.stockPrefsAny(), t.poultryPrefsEggs(), t.stockPrefsMeat(),
                                    t.poultryPrefsDual(), t.poultryPrefsOrnamental()},
                                   QStringLiteral("poultryPrefsPurpose"), this);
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
        m_error = typeLabel(QString(), TypeRole::bodyMedium, s.error, this);
        m_error->setObjectName(QStringLiteral("poultryPrefsError"));
        m_error->setWordWrap(true);
        m_error->hide();
        column->addWidget(m_error);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = textButton(t.stockPrefsCancel(), this);
        cancel->setObjectName(QStringLiteral("poultryPrefsCancel"));
        m_save = filledButton(t.stockPrefsSave(), this);
        m_save->setObjectName(QStringLiteral("poultryPrefsSave"));
        buttons->addWidget(cancel);
        buttons->addWidget(m_save);
        column->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
        connect(m_save, &QPushButton::clicked, this, &PoultryPrefsSheet::save);
    }

Q_SIGNALS:
    void finished(bool saved);

private:
    void save() {
        if (m_saving || !m_apis)
            return;
        m_saving = true;
        m_save->setEnabled(false);
        m_error->hide();
        // No extras here: the service keeps the keys already stored.
        PoultryPrefsData next;
        next.purpose = static_cast<PoultryPurposePref>(std::max(0, m_purpose->current()));
        next.wantCalm = m_calm->isChecked();
        next.wantHeritage = m_heritage->isChecked();
        auto saving = m_apis->animalRecommendation->savePoultryPrefs(next);
        whenAnswered(this, std::move(saving), [this](Result<void> done) {
            m_saving = false;
            m_save->setEnabled(true);
            if (done.ok()) {
                Q_EMIT finished(true);
                return;
            }
            m_error->setText(poultryRecTexts().stockPrefsFailed(writeFailedText(done.failure())));
            m_error->show();
        });
    }

    std::shared_ptr<const Apis> m_apis;
    bool m_saving = false;
    BreedFacet* m_purpose = nullptr;
    BreedSwitchRow* m_calm = nullptr;
    BreedSwitchRow* m_heritage = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace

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

void PoultryRecommendationCard::reload() {
    if (!m_ref.hasContainer())
        return;
    const auto apis = m_ref.read(apisProvider);
    std::optional<QString> place;
    const auto active = m_ref.readAsync(activePropertyIdProvider);
    if (active.hasValue())
        place = active.value();
    const int asked = ++m_asked;
    auto ranking = apis->animalRecommendation->poultrySuggestions(m_kind, place, kPoultryRecLimit);
    whenAnswered(this, std::move(ranking), [this, asked](Result<std::vector<RecResult>> ranked) {
        if (asked != m_asked)
            return;
        // Nothing to suggest, or no ranking: the card takes no space.
        m_view->setResults(ranked.ok() ? ranked.value() : std::vector<RecResult>{});
        setVisible(!m_view->results().empty());
    });
}

void PoultryRecommendationCard::tune() {
    if (!m_ref.hasContainer())
        return;
    const auto apis = m_ref.read(apisProvider);
    // The stored preferences first; a failed read says so and opens nothing.
    whenAnswered(
        this, apis->animalRecommendation->poultryPrefs(), [this, apis](Result<PoultryPrefsData> loaded) {
            if (!loaded.ok()) {
                showSnackBarNow(SnackBarMessenger::root(),
                                poultryRecTexts().stockPrefsLoadFailed(readFailedText(loaded.failure())));
                return;
            }
            QPointer<PoultryRecommendationCard> self(this);
            const auto saved =
                askInSheet(this, new PoultryPrefsSheet(loaded.value(), apis), &PoultryPrefsSheet::finished);
            if (self && saved && *saved)
                reload();
        });
}

} // namespace vd

#include "poultry_recommendation_card.moc"
