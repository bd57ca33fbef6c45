/*
 * Builds the inputs for an animal's breeding traits and writes each edit straight into a traits
 * structure owned by the caller. The section walks the field list of the animal's kind and makes a
 * number, scale, yes/no, choice or suggestion input for each trait it offers. Each input is tied
 * to one optional member, so no collecting step is needed before saving, and "not recorded" is an
 * empty optional. Since the values live in the traits, the section can throw its inputs away and
 * remake them when new suggestions arrive, except while a number field holds text that can't be
 * read as a number.
 */
#include "features/animals/livestock_trait_inputs.h"

#include "data/helpers/decimal_text.h"
#include "l10n/app_localizations.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/segmented_button.h"
#include "shared/suggested_value_picker.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/typed_number.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* traitCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(typeFont(TypeRole::labelLarge));
    label->setWordWrap(true);
    return label;
}

// A drop-down of "Not recorded" and the enum's values, bound to one trait.
template <class E>
QWidget* traitChoice(const QString& label, std::optional<E>* value, const std::vector<QString>& words,
                     const char* objectName, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(traitCaption(label, holder));
    auto* combo = new ChoiceDropDown(holder);
    combo->setObjectName(QString::fromLatin1(objectName));
    combo->setMinimumHeight(40);
    // This extra first entry has empty data, which names no enum value, so choosing it clears the
    // trait.
    combo->addItem(AppLocalizations::ofOrTemplate().livestockNotRecorded(), QString());
    int i = 0;
    // The words must come in enum order, one per value. With too few, at() throws
    // std::out_of_range; surplus words are ignored.
    for (E e : enumValues<E>())
        combo->addItem(words.at(std::size_t(i++)), enumName(e));
    // Shifted by one because "Not recorded" holds index 0: an enum value of 2 selects entry 3.
    // This needs enumerators that count up from 0 without gaps. The index is set before the signal
    // is connected, so showing a stored value doesn't write it back.
    combo->setCurrentIndex(*value ? static_cast<int>(**value) + 1 : 0);
    // The handler keeps the raw pointer to the trait for as long as the holder lives, so the
    // traits must outlive the widget. With the holder as context, the connection ends when the
    // holder is deleted.
    QObject::connect(combo, &QComboBox::currentIndexChanged, holder,
                     [combo, value] { *value = enumFromName<E>(combo->currentData().toString()); });
    box->addWidget(combo);
    return holder;
}

} // namespace

// onChange is called without a check on each edit, so it must hold a function; an empty
// std::function would throw when called.
LivestockNumberInput::LivestockNumberInput(const QString& label, std::optional<double> initial, bool whole,
                                           std::function<void(std::optional<double>)> onChange,
                                           QWidget* parent)
    : QWidget(parent)
    , m_whole(whole)
    , m_onChange(std::move(onChange)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing::xs);
    m_field = new OutlinedField(label, this);
    // The hints only steer the input method, such as the choice of an on-screen keyboard. Other
    // text can still be typed or pasted, so read() judges the content itself.
    m_field->edit()->setInputMethodHints(whole ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    // A whole number is shown without a decimal part, so 305.0 appears as "305"; the cast would
    // cut off a fraction. With no initial value the field starts empty.
    if (initial)
        m_field->edit()->setText(whole ? QString::number(static_cast<qint64>(*initial))
                                       : DecimalText::shortest(*initial));
    m_problem = typeLabel(AppLocalizations::ofOrTemplate().livestockNotANumber(), TypeRole::bodySmall,
                          activeColorScheme().error, this);
    m_problem->setWordWrap(true);
    m_problem->hide();
    box->addWidget(m_field);
    box->addWidget(m_problem);
    // Connected after the initial text is set, so opening the form neither reports a change nor
    // flags anything. Only later edits reach read().
    connect(m_field->edit(), &QLineEdit::textChanged, this, [this] { read(); });
}

QLineEdit* LivestockNumberInput::edit() const {
    return m_field->edit();
}

// Runs on each change of the text and reports to the callback whether or not the text is valid.
// m_invalid is updated first, so code reached from the callback already sees the new state.
void LivestockNumberInput::read() {
    const TypedNumber n =
        m_whole ? readTypedWholeNumber(m_field->edit()->text()) : readTypedNumber(m_field->edit()->text());
    m_invalid = n.invalid();
    m_problem->setVisible(m_invalid);
    m_onChange(n.value);
}

LivestockScaleInput::LivestockScaleInput(const QString& label, std::optional<std::int64_t> value,
                                         const QString& low, const QString& high,
                                         std::function<void(std::optional<std::int64_t>)> onChange,
                                         QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing::xs);
    box->addWidget(traitCaption(label, this));
    // Only the low end decides whether there is a legend; a caller who wants one must give both
    // ends.
    if (!low.isEmpty()) {
        auto* legend = typeLabel(t.livestockScaleLegend(low, high), TypeRole::bodySmall,
                                 activeColorScheme().onSurfaceVariant, this);
        legend->setWordWrap(true);
        box->addWidget(legend);
    }
    // "None" takes index 0, which makes the index of each other segment equal to its score. The
    // handler below depends on that.
    std::vector<SegmentedButton::Segment> segments{{t.livestockTriNone(), {}, QStringLiteral("scaleNone")}};
    for (int i = 1; i <= 5; ++i)
        segments.push_back({QString::number(i), {}, QStringLiteral("scale%1").arg(i)});
    m_chips = new SegmentedButton(std::move(segments), this);
    // A stored score outside 1 to 5, such as 7, is displayed as none. The stored value itself
    // stays untouched until the user chooses a segment.
    const bool inRange = value && *value >= 1 && *value <= 5;
    m_chips->setCurrent(inRange ? static_cast<int>(*value) : 0);
    // Index 3 reports a score of 3, and index 0 reports an empty value, not a score of zero.
    connect(m_chips, &SegmentedButton::chosen, this, [onChange = std::move(onChange)](int index) {
        onChange(index == 0 ? std::nullopt : std::optional<std::int64_t>(index));
    });
    box->addWidget(m_chips, 0, Qt::AlignLeading);
}

LivestockYesNoInput::LivestockYesNoInput(const QString& label, std::optional<bool> value,
                                         std::function<void(std::optional<bool>)> onChange, QWidget* parent)
    : QWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(traitCaption(label, this), 1);
    m_segments = new SegmentedButton({{t.livestockTriNone(), {}, QStringLiteral("triNone")},
                                      {t.livestockTriYes(), {}, QStringLiteral("triYes")},
                                      {t.livestockTriNo(), {}, QStringLiteral("triNo")}},
                                     this);
    // Three states map to three positions: not recorded is 0, yes is 1, no is 2. Any reordering of
    // the segments must be matched here and in the handler.
    m_segments->setCurrent(!value ? 0 : (*value ? 1 : 2));
    connect(m_segments, &SegmentedButton::chosen, this, [onChange = std::move(onChange)](int index) {
        // Index 2 gives an optional that holds false, a recorded "no", which differs from the
        // empty optional of index 0.
        onChange(index == 0 ? std::nullopt : std::optional<bool>(index == 1));
    });
    row->addWidget(m_segments);
}

LivestockTraitsSection::LivestockTraitsSection(LivestockKind kind, LivestockBreedingTraits* traits,
                                               QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_traits(traits) {
    setObjectName(QStringLiteral("livestockTraits"));
    // Must be installed before build(), which reaches it through layout() to add the body.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    build();
}

void LivestockTraitsSection::setUsedValues(const QStringList& colors, const QStringList& coatTypes) {
    // Unchanged lists cause no rebuild, because a rebuild replaces the inputs and would take focus
    // and cursor from a field in use.
    if (colors == m_colors && coatTypes == m_coatTypes)
        return;
    m_colors = colors;
    m_coatTypes = coatTypes;
    // Number fields write every change into the traits at once, but text that is no number lives
    // only in its field: keep the section as it is then.
    if (!hasInvalidNumber())
        build();
}

// Searches the live widgets instead of keeping a list, so it can't hold stale pointers after a
// rebuild. A kind without number traits always gives false.
bool LivestockTraitsSection::hasInvalidNumber() const {
    if (!m_body)
        return false;
    for (auto* n : m_body->findChildren<LivestockNumberInput*>())
        if (n->isInvalid())
            return true;
    return false;
}

void LivestockTraitsSection::build() {
    // Takes all inputs, their handlers and their layout with it; on the first call m_body is null
    // and this does nothing. The deletion is immediate, so build() must not be reached from a
    // signal of one of these inputs.
    delete m_body;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing::m);
    const auto& fields = traitFieldsFor(m_kind);
    // A kind without trait fields gets an empty body and no heading.
    if (fields.empty())
        return;
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* heading = typeLabel(t.livestockTraits(), TypeRole::titleMedium, {}, m_body);
    col->addWidget(heading);
    LivestockBreedingTraits* tr = m_traits;
    // The helpers may capture locals by reference because they are used only within build(). The
    // callbacks they hand to the inputs live longer, so those capture just the member's address,
    // by value.
    const auto real = [&](const QString& label, std::optional<double>* v, const char* name) {
        auto* in = new LivestockNumberInput(
            label, *v, false, [v](std::optional<double> x) { *v = x; }, m_body);
        // For number inputs the object name goes on the inner line edit, while the other inputs
        // carry it on the outer widget. Lookups by name get different types accordingly.
        in->edit()->setObjectName(QString::fromLatin1(name));
        col->addWidget(in);
    };
    const auto whole = [&](const QString& label, std::optional<std::int64_t>* v, const char* name) {
        // The input works in doubles, so the integer is converted on the way in and back again:
        // 305 becomes 305.0, is shown as "305" and returns as 305. An empty value stays empty in
        // both directions.
        auto* in = new LivestockNumberInput(
            label, *v ? std::optional<double>(double(**v)) : std::nullopt, true,
            [v](std::optional<double> x) {
                *v = x ? std::optional<std::int64_t>(std::int64_t(*x)) : std::nullopt;
            },
            m_body);
        in->edit()->setObjectName(QString::fromLatin1(name));
        col->addWidget(in);
    };
    const auto scale = [&](const QString& label, std::optional<std::int64_t>* v, const QString& low,
                           const QString& high, const char* name) {
        auto* in = new LivestockScaleInput(
            label, *v, low, high, [v](std::optional<std::int64_t> x) { *v = x; }, m_body);
        in->setObjectName(QString::fromLatin1(name));
        col->addWidget(in);
    };
    const auto yesNo = [&](const QString& label, std::optional<bool>* v, const char* name) {
        auto* in = new LivestockYesNoInput(
            label, *v, [v](std::optional<bool> x) { *v = x; }, m_body);
        in->setObjectName(QString::fromLatin1(name));
        col->addWidget(in);
    };
    const auto picker = [&](const QString& label, const QStringList& usual, const QStringList& used,
                            std::optional<QString>* v, const char* name) {
        auto* in = new SuggestedValuePicker(label, usual, used, t.livestockCustomHint(), m_body);
        in->setObjectName(QString::fromLatin1(name));
        // Set before connecting, so a stored value is shown without being written back in trimmed
        // form.
        in->setValue(v->value_or(QString()));
        // Surrounding spaces are removed before storing: " Black " is kept as "Black", and text of
        // spaces alone clears the trait.
        connect(in, &SuggestedValuePicker::changed, in, [in, v] {
            const QString text = in->value().trimmed();
            *v = text.isEmpty() ? std::nullopt : std::optional(text);
        });
        col->addWidget(in);
    };
    using F = LivestockTraitField;
    // The inputs appear in the order of the kind's field list, not in the order of the cases.
    for (F f : fields) {
        // There is no default case, so a compiler with switch warnings can point out a new
        // enumerator that isn't handled. Without a case, a field would simply get no input.
        switch (f) {
        case F::milkYieldPeakLbPerDay:
            real(t.livestockTraitMilkYieldPeakLbPerDay(), &tr->milkYieldPeakLbPerDay, "traitMilkYieldPeak");
            break;
        case F::milkYieldGalPerDay:
            real(t.livestockTraitMilkYieldGalPerDay(), &tr->milkYieldGalPerDay, "traitMilkYieldGal");
            break;
        case F::butterfatPct:
            real(t.livestockTraitButterfatPct(), &tr->butterfatPct, "traitButterfat");
            break;
        case F::proteinPct:
            real(t.livestockTraitProteinPct(), &tr->proteinPct, "traitProtein");
            break;
        case F::lactationLengthDays:
            whole(t.livestockTraitLactationLengthDays(), &tr->lactationLengthDays, "traitLactation");
            break;
        case F::polled:
            yesNo(t.livestockTraitPolled(), &tr->polled, "traitPolled");
            break;
        case F::parasiteResistance:
            // The three words must match the order of ParasiteResistanceLevel: resistant,
            // moderate, susceptible. A swapped pair would store the wrong level without any error.
            col->addWidget(traitChoice<ParasiteResistanceLevel>(
                t.livestockTraitParasiteResistance(), &tr->parasiteResistance,
                {t.livestockResistanceResistant(), t.livestockResistanceModerate(),
                 t.livestockResistanceSusceptible()},
                "traitParasiteResistance", m_body));
            break;
        // An explicit empty case keeps the switch complete while this trait gets no input in the
        // section.
        case F::purpose:
            break;
        case F::coatType:
            // The five fixed suggestions come first and the coat types gathered from the user's
            // animals second. The latter are why setUsedValues() has to rebuild.
            picker(t.livestockTraitCoatType(),
                   {t.livestockSuggestCoat1(), t.livestockSuggestCoat2(), t.livestockSuggestCoat3(),
                    t.livestockSuggestCoat4(), t.livestockSuggestCoat5()},
                   m_coatTypes, &tr->coatType, "traitCoatType");
            break;
        case F::marbling:
            scale(t.livestockTraitMarbling(), &tr->marbling, t.livestockScaleMarblingLow(),
                  t.livestockScaleMarblingHigh(), "traitMarbling");
            break;
        case F::calvingEase:
            scale(t.livestockTraitCalvingEase(), &tr->calvingEase, t.livestockScaleCalvingLow(),
                  t.livestockScaleCalvingHigh(), "traitCalvingEase");
            break;
        case F::fiberType:
            col->addWidget(traitChoice<FiberType>(
                t.livestockTraitFiberType(), &tr->fiberType,
                {t.livestockFiberWool(), t.livestockFiberHair(), t.livestockFiberDualPurpose()},
                "traitFiberType", m_body));
            break;
        case F::micronCount:
            real(t.livestockTraitMicronCount(), &tr->micronCount, "traitMicron");
            break;
        case F::stapleLengthIn:
            real(t.livestockTraitStapleLengthIn(), &tr->stapleLengthIn, "traitStaple");
            break;
        case F::typicalLambs:
            whole(t.livestockTraitTypicalLambs(), &tr->typicalLambs, "traitTypicalLambs");
            break;
        case F::growthRateLbPerDay:
            real(t.livestockTraitGrowthRateLbPerDay(), &tr->growthRateLbPerDay, "traitGrowthRate");
            break;
        case F::typicalLitterSize:
            whole(t.livestockTraitTypicalLitterSize(), &tr->typicalLitterSize, "traitLitterSize");
            break;
        case F::mothering:
            scale(t.livestockTraitMothering(), &tr->mothering, t.livestockScaleMotheringLow(),
                  t.livestockScaleMotheringHigh(), "traitMothering");
            break;
        case F::heritage:
            yesNo(t.livestockTraitHeritage(), &tr->heritage, "traitHeritage");
            break;
        case F::weightClass:
            // Five words for five classes, from dwarf to giant. A class added to the enum needs
            // its word here at the same position, or filling the list throws.
            col->addWidget(traitChoice<RabbitWeightClass>(
                t.livestockTraitWeightClass(), &tr->weightClass,
                {t.livestockWeightClassDwarf(), t.livestockWeightClassSmall(), t.livestockWeightClassMedium(),
                 t.livestockWeightClassLarge(), t.livestockWeightClassGiant()},
                "traitWeightClass", m_body));
            break;
        case F::color:
            // Works like the coat type: eight fixed suggestions, then the colours last passed to
            // setUsedValues().
            picker(t.livestockTraitColor(),
                   {t.livestockSuggestColor1(), t.livestockSuggestColor2(), t.livestockSuggestColor3(),
                    t.livestockSuggestColor4(), t.livestockSuggestColor5(), t.livestockSuggestColor6(),
                    t.livestockSuggestColor7(), t.livestockSuggestColor8()},
                   m_colors, &tr->color, "traitColor");
            break;
        case F::fiberYieldOzPerYear:
            real(t.livestockTraitFiberYieldOzPerYear(), &tr->fiberYieldOzPerYear, "traitFiberYield");
            break;
        }
    }
}

} // namespace vd
