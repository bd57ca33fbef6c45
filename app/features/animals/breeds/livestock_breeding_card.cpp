/*
 * Shows one animal's parent lines, traits and parasite-resistance suggestion in a body that is
 * dropped and built anew whenever an answer arrives. The constructor draws at once from the stored
 * row, then asks AnimalsApi for the parent lines and the logged traits; the answers may come in
 * either order, and each fills its own member and calls rebuild. There the stockCard helpers turn
 * stored traits into text, logged values fill the gaps, and the widget hides itself if nothing is
 * left. apply writes the suggested level but leaves m_animal as it was.
 */
#include "features/animals/breeds/livestock_breeding_card.h"

#include "data/services/animals/public/animals_api.h"
#include "data/services/animals/public/livestock_breeding_traits.h"
#include "features/animals/breeds/breeding_card_parts.h"
#include "l10n/app_localizations.h"
#include "shared/animals/livestock_labels.h"
#include "shared/answered.h"
#include "shared/failure_reason.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/ui_metrics.h"

#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace vd {

namespace {

const AppLocalizations& stockCardTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The same level has two wordings: the short one stands in the trait grid, the long one goes into
// the suggestion sentence, where rebuild puts it in lower case. The last return is reached just
// for a value outside the named levels.
QString stockCardResistance(ParasiteResistanceLevel level, bool longForm) {
    const auto& t = stockCardTexts();
    switch (level) {
    case ParasiteResistanceLevel::resistant:
        return longForm ? t.livestockResistanceResistant() : t.breedingCardResistant();
    case ParasiteResistanceLevel::moderate:
        return longForm ? t.livestockResistanceModerate() : t.breedingCardModerate();
    case ParasiteResistanceLevel::susceptible:
        return longForm ? t.livestockResistanceSusceptible() : t.breedingCardSusceptible();
    }
    return {};
}

// The switch has no default, so a compiler that warns about unhandled enum values can point at a
// field added elsewhere but not here. At run time such a field would get an empty label.
QString stockCardLabel(LivestockTraitField f) {
    const auto& t = stockCardTexts();
    using F = LivestockTraitField;
    switch (f) {
    case F::milkYieldPeakLbPerDay:
        return t.livestockTraitMilkYieldPeakLbPerDay();
    case F::milkYieldGalPerDay:
        return t.livestockTraitMilkYieldGalPerDay();
    case F::butterfatPct:
        return t.livestockTraitButterfatPct();
    case F::proteinPct:
        return t.livestockTraitProteinPct();
    case F::lactationLengthDays:
        return t.livestockTraitLactationLengthDays();
    case F::polled:
        return t.livestockTraitPolled();
    case F::parasiteResistance:
        return t.livestockTraitParasiteResistance();
    case F::purpose:
        return t.livestockPurpose();
    case F::coatType:
        return t.livestockTraitCoatType();
    case F::marbling:
        return t.livestockTraitMarbling();
    case F::calvingEase:
        return t.livestockTraitCalvingEase();
    case F::fiberType:
        return t.livestockTraitFiberType();
    case F::micronCount:
        return t.livestockTraitMicronCount();
    case F::stapleLengthIn:
        return t.livestockTraitStapleLengthIn();
    case F::typicalLambs:
        return t.livestockTraitTypicalLambs();
    case F::growthRateLbPerDay:
        return t.livestockTraitGrowthRateLbPerDay();
    case F::typicalLitterSize:
        return t.livestockTraitTypicalLitterSize();
    case F::mothering:
        return t.livestockTraitMothering();
    case F::heritage:
        return t.livestockTraitHeritage();
    case F::weightClass:
        return t.livestockTraitWeightClass();
    case F::color:
        return t.livestockTraitColor();
    case F::fiberYieldOzPerYear:
        return t.livestockTraitFiberYieldOzPerYear();
    }
    return {};
}

// The three traits with named ends are the same three that stockCardRead shows as a score out of
// 5. A new scored trait needs an entry in both places, or its tile has a score without a legend.
std::optional<std::pair<QString, QString>> stockCardScale(LivestockTraitField f) {
    const auto& t = stockCardTexts();
    switch (f) {
    case LivestockTraitField::marbling:
        return std::pair(t.livestockScaleMarblingLow(), t.livestockScaleMarblingHigh());
    case LivestockTraitField::calvingEase:
        return std::pair(t.livestockScaleCalvingLow(), t.livestockScaleCalvingHigh());
    case LivestockTraitField::mothering:
        return std::pair(t.livestockScaleMotheringLow(), t.livestockScaleMotheringHigh());
    default:
        return std::nullopt;
    }
}

// A stored empty text counts as not stored, so readouts can fall back to a logged value or leave
// the trait out instead of showing a blank one.
std::optional<QString> stockCardText(const std::optional<QString>& v) {
    if (v && !v->isEmpty())
        return *v;
    return std::nullopt;
}

// Gives the stored value of one trait as display text, or nullopt when there is none. The
// difference matters to readouts: on nullopt it tries the logged value and then skips the field,
// while an empty string would be shown as it is.
std::optional<QString> stockCardRead(LivestockTraitField f, const LivestockBreedingTraits& tr) {
    const auto& t = stockCardTexts();
    using F = LivestockTraitField;
    // The check for a missing value sits here, so the cases below name just a field and its unit.
    // A stored 3.5 becomes the text "3.5" first, and wrap then puts the unit around it.
    const auto num = [](const std::optional<double>& v, auto wrap) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return wrap(BreedingCardParts::plainNumber(*v));
    };
    const auto whole = [](const std::optional<std::int64_t>& v, auto wrap) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return wrap(QString::number(*v));
    };
    // For counts such as lambs or litter size, which are shown as a bare number.
    const auto same = [](const QString& s) { return s; };
    const auto outOf5 = [&](const QString& s) { return t.breedingCardOutOf5(s); };
    switch (f) {
    case F::milkYieldPeakLbPerDay:
        return num(tr.milkYieldPeakLbPerDay, [&](const QString& s) { return t.breedingCardLbPerDay(s); });
    case F::milkYieldGalPerDay:
        return num(tr.milkYieldGalPerDay, [&](const QString& s) { return t.breedingCardGalPerDay(s); });
    case F::butterfatPct:
        return num(tr.butterfatPct, [&](const QString& s) { return t.breedingCardPercent(s); });
    case F::proteinPct:
        return num(tr.proteinPct, [&](const QString& s) { return t.breedingCardPercent(s); });
    case F::lactationLengthDays:
        return whole(tr.lactationLengthDays, [&](const QString& s) { return t.breedingCardDays(s); });
    case F::polled:
        // The outer test asks whether anything is stored, the inner one what it is. A stored false
        // is therefore shown as horned, and a missing value gives nothing.
        if (tr.polled)
            return *tr.polled ? t.breedingCardPolled() : t.breedingCardHorned();
        return std::nullopt;
    case F::parasiteResistance:
        if (tr.parasiteResistance)
            return stockCardResistance(*tr.parasiteResistance, false);
        return std::nullopt;
    case F::purpose:
        if (tr.purpose)
            return LivestockLabels::purpose(*tr.purpose);
        return std::nullopt;
    case F::coatType:
        return stockCardText(tr.coatType);
    case F::marbling:
        return whole(tr.marbling, outOf5);
    case F::calvingEase:
        return whole(tr.calvingEase, outOf5);
    case F::fiberType:
        if (!tr.fiberType)
            return std::nullopt;
        switch (*tr.fiberType) {
        case FiberType::wool:
            return t.livestockFiberWool();
        case FiberType::hair:
            return t.livestockFiberHair();
        case FiberType::dualPurpose:
            return t.livestockFiberDualPurpose();
        }
        // Reached just for a value that no case names; the trait then counts as not stored.
        return std::nullopt;
    case F::micronCount:
        return num(tr.micronCount, [&](const QString& s) { return t.breedingCardMicrons(s); });
    case F::stapleLengthIn:
        return num(tr.stapleLengthIn, [&](const QString& s) { return t.breedingCardInches(s); });
    case F::typicalLambs:
        return whole(tr.typicalLambs, same);
    case F::growthRateLbPerDay:
        return num(tr.growthRateLbPerDay, [&](const QString& s) { return t.breedingCardLbPerDay(s); });
    case F::typicalLitterSize:
        return whole(tr.typicalLitterSize, same);
    case F::mothering:
        return whole(tr.mothering, outOf5);
    case F::heritage:
        // As with polled, a stored false is an answer and is shown as "no".
        if (tr.heritage)
            return *tr.heritage ? t.traitYes() : t.traitNo();
        return std::nullopt;
    case F::weightClass:
        if (!tr.weightClass)
            return std::nullopt;
        switch (*tr.weightClass) {
        case RabbitWeightClass::dwarf:
            return t.livestockWeightClassDwarf();
        case RabbitWeightClass::small:
            return t.livestockWeightClassSmall();
        case RabbitWeightClass::medium:
            return t.livestockWeightClassMedium();
        case RabbitWeightClass::large:
            return t.livestockWeightClassLarge();
        case RabbitWeightClass::giant:
            return t.livestockWeightClassGiant();
        }
        return std::nullopt;
    case F::color:
        return stockCardText(tr.color);
    case F::fiberYieldOzPerYear:
        return num(tr.fiberYieldOzPerYear, [&](const QString& s) { return t.breedingCardOzYear(s); });
    }
    return std::nullopt;
}

// Keeps the order of the nodes and gives one entry for each, so an unknown ancestor holds its
// place in the line with its reason. An empty chain gives an empty list, which leaves parentLine
// to go by the parent's id and reason.
QStringList stockCardChain(const std::vector<LivestockLineageNode>& nodes) {
    QStringList out;
    for (const LivestockLineageNode& n : nodes) {
        if (n.animal) {
            out << BreedingCardParts::lineageName(n.animal->name, n.animal->earTag);
        } else {
            out << BreedingCardParts::reasonShort(n.unknownReason.value_or(QString()));
        }
    }
    return out;
}

} // namespace

LivestockBreedingCard::LivestockBreedingCard(LivestockData animal, ProviderContainer* container,
                                             QWidget* parent)
    : QFrame(parent)
    , m_ref(container)
    , m_animal(std::move(animal)) {
    setObjectName(QStringLiteral("livestockBreedingCard"));
    m_column = new QVBoxLayout(this);
    // This outer frame is just a holder for the replaceable body, so it adds no margin of its own
    // around it.
    m_column->setContentsMargins(0, 0, 0, 0);
    // Draws the stored row before anything is asked. m_linesDone is still false here, so an animal
    // with lineage gets the loading bar first.
    rebuild();
    if (!m_ref.hasContainer())
        return;
    // The host builds a new card when the row changes; each card loads once.
    const auto animals = m_ref.read(faceProvider<AnimalsApi>());
    // A failed read also counts as done and leaves empty chains. The bar then gives way to rows
    // made from the stored ids and reasons.
    whenAnswered(this, animals->livestockLines(m_animal), [this](Result<LivestockParentLines> lines) {
        m_linesDone = true;
        m_lines = lines.ok() ? lines.value() : LivestockParentLines{};
        rebuild();
    });
    // On failure m_logged stays empty, so the card goes on with stored traits alone and without
    // the observed box.
    whenAnswered(this, animals->livestockLogged(m_animal), [this](Result<LivestockLoggedTraits> logged) {
        m_logged = logged.ok() ? std::optional(logged.value()) : std::nullopt;
        rebuild();
    });
}

// Draws from the members alone and keeps nothing from the previous body, which is why it can run
// after either answer. It first works out what there is to show, then adds the header, lineage,
// traits and observed box from top to bottom.
void LivestockBreedingCard::rebuild() {
    BreedingCardParts::dropBody(m_body);
    const LivestockData& a = m_animal;
    const auto& t = stockCardTexts();
    const auto traits = LivestockBreedingTraits::decode(a.breedingTraitsJson);
    const auto& fields = traitFieldsFor(a.kind);
    // Tells whether this kind of animal has the trait at all.
    const auto shows = [&](LivestockTraitField f) {
        return std::find(fields.begin(), fields.end(), f) != fields.end();
    };
    using BreedingCardParts::present;
    // One non-empty id or reason on either side is enough, and then both parent rows are shown.
    const bool hasLineage = present(a.motherId) || present(a.fatherId) || present(a.motherUnknownReason) ||
                            present(a.fatherUnknownReason);
    std::optional<ObservedParasiteResistance> observed;
    if (m_logged)
        observed = m_logged->parasiteResistance;
    // No dewormings means something only after a year of records. With a total of 0 the box stays
    // away at 200 days and appears at 365; with a total of 1 it appears even after ten days.
    const bool showObserved = observed && (observed->total >= 1 || observed->daysTracked >= 365);
    std::map<LivestockTraitField, QString> logged;
    if (m_logged) {
        const auto& m = m_logged->measurements;
        // Values go in only for traits this kind has. logged.empty() below helps decide whether
        // the card shows at all, so an entry for a foreign trait would keep up a card with no
        // readout in it.
        if (m.growthRateLbPerDay && shows(LivestockTraitField::growthRateLbPerDay))
            logged[LivestockTraitField::growthRateLbPerDay] =
                t.breedingCardLbPerDay(BreedingCardParts::fixed(*m.growthRateLbPerDay, 2));
        // One average serves both lambs and litter size; the fields of the kind decide which of
        // them takes it. An average of 1.8333 is shown as 1.8.
        if (m.avgOffspring && shows(LivestockTraitField::typicalLambs))
            logged[LivestockTraitField::typicalLambs] = BreedingCardParts::fixed(*m.avgOffspring, 1);
        if (m.avgOffspring && shows(LivestockTraitField::typicalLitterSize))
            logged[LivestockTraitField::typicalLitterSize] = BreedingCardParts::fixed(*m.avgOffspring, 1);
    }
    // This can be true on the first draw and false later, when the logs bring a value. The show()
    // at the end then brings the widget back.
    if (!hasLineage && traits.isEmpty() && !showObserved && logged.empty()) {
        hide();
        return;
    }
    auto* card = BreedingCardParts::card(this, QStringLiteral("livestockBreedingCardBody"));
    // The cast is unchecked and relies on BreedingCardParts::card giving its frame a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    BreedingCardParts::addHeader(column, card);
    if (hasLineage) {
        // Stays empty until the lines are answered, and addLineage draws its running bar for an
        // empty value.
        std::optional<std::pair<QString, QString>> parents;
        if (m_linesDone) {
            // m_lines is filled together with m_linesDone, so the fallback is just a guard.
            const LivestockParentLines lines = m_lines.value_or(LivestockParentLines{});
            parents = std::pair(BreedingCardParts::parentLine(stockCardChain(lines.mother), a.motherId,
                                                              a.motherUnknownReason),
                                BreedingCardParts::parentLine(stockCardChain(lines.father), a.fatherId,
                                                              a.fatherUnknownReason));
        }
        BreedingCardParts::addLineage(column, card, parents);
    }
    // readouts walks the kind's own fields, so they set the order, and a stored trait outside them
    // is not shown. If that leaves no readouts, addTraitGrid adds nothing.
    if (!traits.isEmpty() || !logged.empty())
        BreedingCardParts::addTraitGrid(column,
                                        BreedingCardParts::readouts(fields, logged, stockCardLabel,
                                                                    stockCardScale,
                                                                    [&traits](LivestockTraitField field) {
                                                                        // Holding traits by reference works because readouts
                                                                        // calls this before rebuild returns and does not
                                                                        // keep it.
                                                                        return stockCardRead(field, traits);
                                                                    }),
                                        card);
    if (showObserved) {
        BreedingObservedView view;
        // The recent part is added only when it counts something: 3 dewormings in all with none in
        // the last 12 months pass an empty text for it.
        if (observed->total > 0) {
            view.fact = t.breedingCardFact(
                t.breedingCardDewormed(observed->total),
                observed->inLast12Months >= 1 ? t.breedingCardRecent(observed->inLast12Months) : QString());
            if (!observed->suggested)
                view.keepLogging = t.breedingCardKeepLoggingDeworm();
        } else {
            // A total of 0 gets here only with at least 365 days tracked, because showObserved
            // asks for one or the other. The number of months is thus about a year or more.
            view.fact = t.breedingCardNoDeworming(
                QString::number(BreedingCardParts::monthsTracked(observed->daysTracked)));
        }
        // Stands outside the branches above, so a suggestion can follow from a record without
        // dewormings as well.
        if (observed->suggested) {
            const ParasiteResistanceLevel level = *observed->suggested;
            view.suggests = t.breedingCardSuggests(stockCardResistance(level, true).toLower());
            view.hasCurrent = traits.parasiteResistance.has_value();
            // An empty optional does not equal a level, so matches is false when nothing is
            // stored. hasCurrent tells that case from a different stored level.
            view.matches = traits.parasiteResistance == level;
            // The level is copied because the button is pressed long after rebuild's locals are
            // gone.
            view.onApply = [this, level] { apply(level); };
        }
        view.footnote = t.breedingCardFewerDeworming();
        BreedingCardParts::addObserved(column, view, card);
    }
    // Kept so that the next rebuild can drop this body before it adds another.
    m_body = card;
    m_column->addWidget(card);
    show();
}

// Stores the level and reports just a failure. On success nothing is redrawn here, since m_animal
// still holds the old row.
void LivestockBreedingCard::apply(ParasiteResistanceLevel level) {
    if (!m_ref.hasContainer())
        return;
    // The detail page follows the row and builds the card again, with the check.
    auto saving = m_ref.read(faceProvider<AnimalsApi>())->setLivestockParasiteResistance(m_animal.id, level);
    whenAnswered(this, std::move(saving), [](Result<void> done) {
        if (!done.ok())
            showSnackBarNow(SnackBarMessenger::root(),
                            stockCardTexts().breedingCardApplyFailed(writeFailedText(done.failure())));
    });
}

} // namespace vd
