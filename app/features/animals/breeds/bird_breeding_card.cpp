/*
 * Shows one bird's breeding facts in a body that is thrown away and built again at each change.
 * setBird() stores the row and draws it at once; the parent lines and the logged traits are asked
 * for separately, and each answer calls rebuild() again. Both requests carry a running number, so
 * that an answer to an earlier question is dropped. The helper functions turn stored values into
 * words for rebuild() to lay out. apply() stores a suggested level and leaves the card to change
 * when the row comes back through setBird().
 */
#include "features/animals/breeds/bird_breeding_card.h"

#include "data/services/animals/public/animals_api.h"
#include "data/services/animals/public/bird_breeding_traits.h"
#include "features/animals/breeds/breeding_card_parts.h"
#include "features/animals/flock_providers.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/ui_metrics.h"

#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& birdCardTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The enum's number picks the word by position, so the translated list has to keep the enum's
// order, and no word in it may hold a comma. For "a,b,c" index 1 gives "b", and index 3 gives an
// empty text instead of reading past the end.
QString birdCardListItem(const QString& list, int index) {
    const QStringList items = list.split(u',');
    return index >= 0 && index < items.size() ? items[index] : QString();
}

QString birdCardYesNo(bool on) {
    return on ? birdCardTexts().traitYes() : birdCardTexts().traitNo();
}

// The short wording for the trait grid; birdCardBroodLong() has the one for the suggestion
// sentence. The switch has no default, so a compiler that checks switches can point out a level
// added later.
QString birdCardBrood(BroodinessLevel level) {
    const auto& t = birdCardTexts();
    switch (level) {
    case BroodinessLevel::none:
        return t.breedingCardBroodNone();
    case BroodinessLevel::occasional:
        return t.breedingCardBroodOccasional();
    case BroodinessLevel::yearly:
        return t.breedingCardBroodYearly();
    case BroodinessLevel::frequent:
        return t.breedingCardBroodFrequent();
    }
    return {};
}

QString birdCardBroodLong(BroodinessLevel level) {
    const auto& t = birdCardTexts();
    switch (level) {
    case BroodinessLevel::none:
        return t.traitBroodNone();
    case BroodinessLevel::occasional:
        return t.traitBroodOccasional();
    case BroodinessLevel::yearly:
        return t.traitBroodYearly();
    case BroodinessLevel::frequent:
        return t.traitBroodFrequent();
    }
    return {};
}

QString birdCardPurpose(PoultryPurpose p) {
    const auto& t = birdCardTexts();
    switch (p) {
    case PoultryPurpose::layer:
        return t.traitPurposeLayer();
    case PoultryPurpose::meat:
        return t.traitPurposeMeat();
    case PoultryPurpose::dual:
        return t.traitPurposeDual();
    case PoultryPurpose::ornamental:
        return t.traitPurposeOrnamental();
    }
    return {};
}

QString birdCardLabel(BirdTraitField field) {
    const auto& t = birdCardTexts();
    switch (field) {
    case BirdTraitField::combType:
        return t.traitComb();
    case BirdTraitField::eggColor:
        return t.traitEggColor();
    case BirdTraitField::legColor:
        return t.traitLegColor();
    case BirdTraitField::broodiness:
        return t.traitBroodiness();
    case BirdTraitField::temperament:
        return t.traitTemperament();
    case BirdTraitField::coldHardy:
        return t.traitColdHardy();
    case BirdTraitField::heatHardy:
        return t.traitHeatHardy();
    case BirdTraitField::purpose:
        return t.traitPurpose();
    case BirdTraitField::weight4MoLb:
        return t.breedingCardWeight4Mo();
    case BirdTraitField::eggsPerYear:
        return t.breedingCardEggsYear();
    case BirdTraitField::foragingAbility:
        return t.traitForaging();
    case BirdTraitField::flightiness:
        return t.traitFlightiness();
    case BirdTraitField::weightLb:
        return t.traitWeight();
    case BirdTraitField::heritage:
        return t.traitHeritage();
    }
    return {};
}

// The end words, low then high, for the three traits that birdCardRead() writes as a number out of
// 5. The other fields have no scale.
std::optional<std::pair<QString, QString>> birdCardScale(BirdTraitField field) {
    const auto& t = birdCardTexts();
    switch (field) {
    case BirdTraitField::temperament:
        return std::pair(t.traitTemperLow(), t.traitTemperHigh());
    case BirdTraitField::foragingAbility:
        return std::pair(t.traitForagingLow(), t.traitForagingHigh());
    case BirdTraitField::flightiness:
        return std::pair(t.traitFlightLow(), t.traitFlightHigh());
    default:
        return std::nullopt;
    }
}

// Gives nothing for a trait that is not set, which is the gap a logged value can fill. The tests
// ask whether a value is stored, not whether it is true or above zero: a stored false for
// coldHardy reads as the "no" word instead of being left out.
std::optional<QString> birdCardRead(BirdTraitField field, const BirdBreedingTraits& tr) {
    const auto& t = birdCardTexts();
    switch (field) {
    case BirdTraitField::combType:
        if (tr.combType)
            return birdCardListItem(t.traitCombs(), int(*tr.combType));
        break;
    case BirdTraitField::eggColor:
        if (tr.eggColor)
            return birdCardListItem(t.traitEggColors(), int(*tr.eggColor));
        break;
    case BirdTraitField::legColor:
        // An empty leg colour counts as not set, so the field does not show a blank value.
        if (tr.legColor && !tr.legColor->isEmpty())
            return *tr.legColor;
        break;
    case BirdTraitField::broodiness:
        if (tr.broodiness)
            return birdCardBrood(*tr.broodiness);
        break;
    case BirdTraitField::temperament:
        if (tr.temperament)
            return t.breedingCardOutOf5(QString::number(*tr.temperament));
        break;
    case BirdTraitField::coldHardy:
        if (tr.coldHardy)
            return birdCardYesNo(*tr.coldHardy);
        break;
    case BirdTraitField::heatHardy:
        if (tr.heatHardy)
            return birdCardYesNo(*tr.heatHardy);
        break;
    case BirdTraitField::purpose:
        if (tr.purpose)
            return birdCardPurpose(*tr.purpose);
        break;
    case BirdTraitField::weight4MoLb:
        if (tr.weight4MoLb)
            return t.breedingCardLb(BreedingCardParts::plainNumber(*tr.weight4MoLb));
        break;
    case BirdTraitField::eggsPerYear:
        if (tr.eggsPerYear)
            return t.breedingCardPerYear(QString::number(*tr.eggsPerYear));
        break;
    case BirdTraitField::foragingAbility:
        if (tr.foragingAbility)
            return t.breedingCardOutOf5(QString::number(*tr.foragingAbility));
        break;
    case BirdTraitField::flightiness:
        if (tr.flightiness)
            return t.breedingCardOutOf5(QString::number(*tr.flightiness));
        break;
    case BirdTraitField::weightLb:
        if (tr.weightLb)
            return t.breedingCardLb(BreedingCardParts::plainNumber(*tr.weightLb));
        break;
    case BirdTraitField::heritage:
        if (tr.heritage)
            return birdCardYesNo(*tr.heritage);
        break;
    }
    return std::nullopt;
}

// Gives one entry per node, in the same order. An ancestor without a bird keeps its place with the
// short form of its reason, so the entries after it do not move up.
QStringList birdCardChain(const std::vector<BirdLineageNode>& nodes) {
    QStringList out;
    for (const BirdLineageNode& n : nodes) {
        if (n.bird) {
            out << BreedingCardParts::lineageName(n.bird->name, n.bird->legBand);
        } else {
            out << BreedingCardParts::reasonShort(n.unknownReason.value_or(QString()));
        }
    }
    return out;
}

} // namespace

BirdBreedingCard::BirdBreedingCard(ProviderContainer* container, QWidget* parent)
    : QFrame(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("birdBreedingCard"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    hide();
}

// Defined here because the header only declares ProviderSubscription, and the unique_ptr that
// holds one needs the full type to delete it.
BirdBreedingCard::~BirdBreedingCard() = default;

void BirdBreedingCard::setBird(const Bird& bird) {
    // Both comparisons need the old row, so they come before m_bird is overwritten. With no bird
    // yet both are true. A changed unknown-parent reason is no cause to load, as rebuild() reads
    // it from the row itself.
    const bool otherLines = !m_bird || m_bird->id != bird.id || m_bird->motherId != bird.motherId ||
                            m_bird->fatherId != bird.fatherId;
    const bool otherBird = !m_bird || m_bird->id != bird.id;
    m_bird = bird;
    if (otherLines)
        loadLines();
    // The listener is bound to one bird's id, so it is replaced only when the id changes.
    if (otherBird && m_ref.hasContainer())
        // New weighings and broody spells show at once.
        m_events = m_ref.container().listen(
            allBirdEventsProvider(bird.id),
            [this](const AsyncValue<std::vector<BirdEvent>>&) { loadLogged(); }, false);
    loadLogged();
    rebuild();
}

void BirdBreedingCard::loadLines() {
    // Until the answer comes, rebuild() passes no parents at all, which keeps lines still loading
    // apart from empty ones.
    m_linesDone = false;
    m_lines.reset();
    if (!m_ref.hasContainer() || !m_bird)
        return;
    // If bird A is asked as 1 and bird B as 2, a late answer 1 no longer equals m_linesAsked and
    // is dropped. Without this, A's parents could appear on B's card.
    const int asked = ++m_linesAsked;
    auto loading = m_ref.read(faceProvider<AnimalsApi>())->birdLines(*m_bird);
    whenAnswered(this, std::move(loading), [this, asked](Result<BirdParentLines> lines) {
        if (asked != m_linesAsked)
            return;
        m_linesDone = true;
        // A failed load reads as two empty lines.
        m_lines = lines.ok() ? lines.value() : BirdParentLines{};
        rebuild();
    });
}

// Runs for each setBird() and each reported change of the bird's events, so requests can overlap.
// Its counter is separate from m_linesAsked, because a new log must not cancel a pending load of
// the lines.
void BirdBreedingCard::loadLogged() {
    if (!m_ref.hasContainer() || !m_bird)
        return;
    const int asked = ++m_loggedAsked;
    auto loading = m_ref.read(faceProvider<AnimalsApi>())->birdLogged(*m_bird);
    whenAnswered(this, std::move(loading), [this, asked](Result<BirdLoggedTraits> logged) {
        if (asked != m_loggedAsked)
            return;
        // Logs that cannot be read count as absent.
        m_logged = logged.ok() ? std::optional(logged.value()) : std::nullopt;
        rebuild();
    });
}

void BirdBreedingCard::rebuild() {
    BreedingCardParts::dropBody(m_body);
    if (!m_bird) {
        hide();
        return;
    }
    const Bird& b = *m_bird;
    const auto& t = birdCardTexts();
    const auto traits = BirdBreedingTraits::decode(b.breedingTraitsJson);
    using BreedingCardParts::present;
    // A reason why a parent is unknown is enough to open the lineage section, even with no parent
    // id.
    const bool hasLineage = present(b.motherId) || present(b.fatherId) || present(b.motherUnknownReason) ||
                            present(b.fatherUnknownReason);
    std::optional<ObservedBroodiness> observed;
    if (m_logged)
        observed = m_logged->broodiness;
    // One logged spell shows at once, but the absence of spells counts only after a year of
    // tracking. With 1 spell in 10 days the part shows, with 0 in 200 days it does not, and with 0
    // in 400 days it does.
    const bool showObserved = observed && (observed->total >= 1 || observed->daysTracked >= 365);
    std::map<BirdTraitField, QString> logged;
    if (m_logged) {
        if (m_logged->eggsLastYear)
            logged[BirdTraitField::eggsPerYear] =
                t.breedingCardPerYear(QString::number(*m_logged->eggsLastYear));
        if (m_logged->weights.adultLb)
            logged[BirdTraitField::weightLb] =
                t.breedingCardLb(BreedingCardParts::plainNumber(*m_logged->weights.adultLb));
        if (m_logged->weights.at4MoLb)
            logged[BirdTraitField::weight4MoLb] =
                t.breedingCardLb(BreedingCardParts::plainNumber(*m_logged->weights.at4MoLb));
    }
    // All four sources have to be empty before the card goes away; a later answer can still bring
    // it back.
    if (!hasLineage && traits.isEmpty() && !showObserved && logged.empty()) {
        hide();
        return;
    }
    auto* card = BreedingCardParts::card(this, QStringLiteral("birdBreedingCardBody"));
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    BreedingCardParts::addHeader(column, card);
    if (hasLineage) {
        std::optional<std::pair<QString, QString>> parents;
        if (m_linesDone) {
            const BirdParentLines lines = m_lines.value_or(BirdParentLines{});
            parents = std::pair(
                BreedingCardParts::parentLine(birdCardChain(lines.mother), b.motherId, b.motherUnknownReason),
                BreedingCardParts::parentLine(birdCardChain(lines.father), b.fatherId,
                                              b.fatherUnknownReason));
        }
        BreedingCardParts::addLineage(column, card, parents);
    }
    // Logged values alone are enough for a grid. The kind decides which fields are asked for, and
    // the last callback borrows the local traits, so it must not be kept beyond this call.
    if (!traits.isEmpty() || !logged.empty())
        BreedingCardParts::addTraitGrid(column,
                                        BreedingCardParts::readouts(traitFieldsFor(b.poultryKind), logged,
                                                                    birdCardLabel, birdCardScale,
                                                                    [&traits](BirdTraitField field) {
                                                                        return birdCardRead(field, traits);
                                                                    }),
                                        card);
    if (showObserved) {
        BreedingObservedView view;
        // With 3 spells and none in the last 12 months, the fact gets an empty second part. The
        // request to keep logging appears only while there is no suggestion.
        if (observed->total > 0) {
            view.fact = t.breedingCardFact(
                t.breedingCardBroodySpells(observed->total),
                observed->inLast12Months >= 1 ? t.breedingCardRecent(observed->inLast12Months) : QString());
            if (!observed->suggested)
                view.keepLogging = t.breedingCardKeepLoggingBroody();
        } else {
            // Reached only with no spells and at least 365 tracked days, by the showObserved test.
            view.fact = t.breedingCardNoBroody(
                QString::number(BreedingCardParts::monthsTracked(observed->daysTracked)));
        }
        if (observed->suggested) {
            const BroodinessLevel level = *observed->suggested;
            view.suggests = t.breedingCardSuggests(birdCardBroodLong(level).toLower());
            // An unset trait never equals a level, so matches is false then, and hasCurrent tells
            // that case from a stored level that differs. The callback copies the level, since
            // observed is gone by the time the button is pressed.
            view.hasCurrent = traits.broodiness.has_value();
            view.matches = traits.broodiness == level;
            view.onApply = [this, level] { apply(level); };
        }
        BreedingCardParts::addObserved(column, view, card);
    }
    m_body = card;
    m_column->addWidget(card);
    show();
}

// Nothing on the card is changed here, so a failed save leaves it showing what is stored. Only a
// failure gets a message.
void BirdBreedingCard::apply(BroodinessLevel level) {
    if (!m_ref.hasContainer() || !m_bird)
        return;
    // The detail page follows the row: the card comes back with the check.
    auto saving = m_ref.read(faceProvider<AnimalsApi>())->setBirdBroodiness(m_bird->id, level);
    whenAnswered(this, std::move(saving), [](Result<void> done) {
        if (!done.ok())
            showSnackBarNow(SnackBarMessenger::root(),
                            birdCardTexts().breedingCardApplyFailed(writeFailedText(done.failure())));
    });
}

} // namespace vd
