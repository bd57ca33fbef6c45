/*
 * Builds the form for one bird and turns what it holds into a BirdEdit for the poultry service.
 * The constructor fills the widgets from m_bird, buildTraits adds the trait inputs of all kinds at
 * once, and showTraitsFor hides those the chosen kind does not use. Parent candidates and used leg
 * colours are asked for separately and go into boxes that already exist. m_bird is not changed
 * while the form is open: the widgets hold the edited state, and edit reads them when SAVE is
 * pressed, giving either a complete BirdEdit or the message to show instead.
 */
#include "features/animals/edit_bird_screen.h"

#include "data/services/animals/public/bird_breeding_traits.h"

#include "data/helpers/decimal_text.h"
#include "data/services/animals/public/bird_traits_json.h"
#include "data/services/animals/public/poultry_api.h"
#include "features/animals/breed_picker_row.h"
#include "l10n/app_localizations.h"
#include "shared/animals/poultry_labels.h"
#include "shared/answered.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/segmented_button.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& editTexts() {
    return AppLocalizations::ofOrTemplate();
}

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a reason is added. A value outside the enum ends in the empty label below.
QString parentReasonLabel(ParentUnknownReason r) {
    const auto& t = editTexts();
    switch (r) {
    case ParentUnknownReason::purchasedAdult:
        return t.editBirdReasonPurchasedAdult();
    case ParentUnknownReason::pastureBreeding:
        return t.editBirdReasonPastureBreeding();
    case ParentUnknownReason::aiUnknown:
        return t.editBirdReasonAiUnknown();
    case ParentUnknownReason::notRecorded:
        return t.editBirdReasonNotRecorded();
    case ParentUnknownReason::wildOrFeral:
        return t.editBirdReasonWildOrFeral();
    }
    return {};
}

// Reads the item's data, not its visible text. The first entries (unknown parent, no reason) carry
// an empty string, and a box without a selection has no data, so both come back as nullopt. A
// caller that must tell these two apart has to look at currentIndex as well.
std::optional<QString> comboText(const QComboBox* box) {
    const QString v = box->currentData().toString();
    return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
}

QWidget* editDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    setSurfaceRole(line, SurfaceRole::outlineVariant, 0);
    return line;
}

// Empty parts are dropped, so "a,,b" gives two labels, not three. The comb and egg colour labels
// are matched to stored names by position, so a translation has to keep their number and order.
QStringList traitList(const QString& commaSeparated) {
    return commaSeparated.split(u',', Qt::SkipEmptyParts);
}

// A number typed in a trait field: a decimal comma reads as a point; only finite values. None for
// blank; an error text for anything else.
std::variant<std::optional<double>, QString> readTraitNumber(const QString& label, const QString& typed,
                                                             bool whole) {
    QString text = typed.trimmed();
    if (text.isEmpty())
        return std::optional<double>();
    // A single comma without a point is a decimal comma: "2,5" becomes "2.5", and "1,234" becomes
    // "1.234", not a thousand. Text with two commas, or with both signs as in "1,234.5", goes to
    // the parser unchanged.
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    const auto value = DecimalText::parse(text);
    // The message quotes the text as typed, with its comma, not the converted copy.
    if (!value || !std::isfinite(*value))
        return editTexts().traitNotANumber(label, typed.trimmed());
    // The value decides, not the spelling: 250.0 equals its floor and passes, while 250.5 has the
    // floor 250 and is turned down.
    if (whole && *value != std::floor(*value))
        return editTexts().traitNotAWholeNumber(label, typed.trimmed());
    return std::optional<double>(*value);
}

} // namespace

// One trait's input: a drop-down, a 1-to-5 scale, a yes/no choice, a number or a text.
struct EditBirdScreen::TraitInput {
    // The kind decides which of the three control pointers below is set: choice uses the
    // drop-down, scale and yesNo the segments, and real, whole and text the field. The other two
    // stay null, so switch on the kind before touching a control.
    enum class Kind { choice, scale, yesNo, real, whole, text };
    std::string key;
    Kind kind = Kind::choice;
    QString label;
    // Wraps the trait's title, hint and control, so hiding this one widget takes the whole trait
    // off the form.
    QWidget* holder = nullptr;
    ChoiceDropDown* choice = nullptr;    // data: the stored value name, empty for none
    SegmentedButton* segments = nullptr; // 0 is none
    OutlinedField* field = nullptr;

    // The value to store, or the message of a number that does not read.
    std::variant<nlohmann::ordered_json, QString> value() const {
        // A null JSON value means nothing is recorded for the trait, and edit still puts it in the
        // map under its key. The QString alternative comes from the two number kinds alone.
        switch (kind) {
        case Kind::choice: {
            const QString v = choice->currentData().toString();
            return v.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(v.toStdString());
        }
        case Kind::scale:
            // The dash takes segment 0, so the segment's index is the score itself: segment 4
            // stores 4.
            return segments->current() <= 0 ? nlohmann::ordered_json()
                                            : nlohmann::ordered_json(segments->current());
        case Kind::yesNo:
            // Segment 1 is yes and 2 is no, in the order buildTraits adds them; 0 is the dash. A
            // stored false is thus different from no answer.
            return segments->current() <= 0 ? nlohmann::ordered_json()
                                            : nlohmann::ordered_json(segments->current() == 1);
        case Kind::text: {
            const QString v = field->edit()->text().trimmed();
            return v.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(v.toStdString());
        }
        case Kind::real:
        case Kind::whole: {
            const auto read = readTraitNumber(label, field->edit()->text(), kind == Kind::whole);
            if (const auto* message = std::get_if<QString>(&read))
                return *message;
            const auto& number = std::get<std::optional<double>>(read);
            if (!number)
                return nlohmann::ordered_json();
            // Stored as a JSON integer, so 250 eggs are written as 250 and not as 250.0.
            if (kind == Kind::whole)
                return nlohmann::ordered_json(static_cast<std::int64_t>(*number));
            return nlohmann::ordered_json(*number);
        }
        }
        return nlohmann::ordered_json();
    }
};

// Says which traits belong to a kind, not where they stand: the calls at the end of buildTraits
// fix the position on the form. A key added here needs an input of the same spelling there, or
// nothing appears for it.
std::vector<const char*> EditBirdScreen::traitFieldsFor(PoultryKind kind) {
    switch (kind) {
    case PoultryKind::chicken:
        return {"combType",  "eggColor",  "legColor", "broodiness", "temperament",
                "coldHardy", "heatHardy", "purpose",  "weight4MoLb"};
    case PoultryKind::duck:
        return {"eggColor", "eggsPerYear", "foragingAbility", "flightiness",
                "purpose",  "coldHardy",   "heatHardy",       "temperament"};
    case PoultryKind::goose:
        return {"purpose", "weightLb", "temperament"};
    case PoultryKind::turkey:
        return {"purpose", "weightLb", "temperament", "heritage"};
    case PoultryKind::quail:
        return {"purpose", "weightLb", "eggsPerYear"};
    case PoultryKind::guineaFowl:
        return {"temperament", "coldHardy", "heatHardy"};
    case PoultryKind::other:
        break;
    }
    return {"purpose", "temperament"};
}

// Makes the inputs for the traits of all kinds, whatever the bird's kind is, so that changing the
// kind later is a matter of showing and hiding. It has to run once, before showTraitsFor is used.
void EditBirdScreen::buildTraits() {
    const auto& t = editTexts();
    const ColorScheme& s = activeColorScheme();
    // The inputs are filled from this decoded copy. The tryDecode call further down is made just
    // to learn whether the stored text could be read, which decides on the warning.
    const auto stored = BirdTraitsJson::decode(m_bird.breedingTraitsJson);
    auto* heading = new QWidget(this);
    auto* headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->addWidget(editDivider(heading));
    headingColumn->addWidget(plainTextLabel(t.editBirdTraits(), TypeRole::titleMedium, {}, heading));
    headingColumn->addWidget(
        plainTextLabel(t.editBirdTraitsHint(), TypeRole::bodySmall, s.onSurfaceVariant, heading));
    // Stored traits this build cannot read are replaced by a save: say so before it happens.
    if (!BirdBreedingTraits::tryDecode(m_bird.breedingTraitsJson)) {
        auto* warning = plainTextLabel(t.traitsUnreadableWarning(), TypeRole::bodyMedium, s.error, heading);
        warning->setObjectName(QStringLiteral("birdTraitsUnreadable"));
        headingColumn->addWidget(warning);
    }
    column()->addWidget(heading);
    m_traitsHeading = heading;

    using Kind = TraitInput::Kind;
    // The shared first step for each trait: it makes the holder, puts it in the form's column and
    // registers the input in m_traits. The order of the calls is therefore both the order on the
    // form and the order in which edit checks the values. The caller then adds the control that
    // matches the kind.
    const auto add = [&](const char* key, Kind kind, const QString& label) {
        auto input = std::make_shared<TraitInput>();
        input->key = key;
        input->kind = kind;
        input->label = label;
        input->holder = new QWidget(this);
        input->holder->setObjectName(QStringLiteral("trait_") + QString::fromLatin1(key));
        auto* layout = new QVBoxLayout(input->holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing::xs);
        column()->addWidget(input->holder);
        m_traits.push_back(input);
        return input;
    };
    const auto choice = [&](const char* key, const QString& label, const QStringList& names,
                            const QStringList& labels) {
        auto input = add(key, Kind::choice, label);
        auto* title = new QLabel(label, input->holder);
        title->setFont(typeFont(TypeRole::labelLarge));
        input->choice = new ChoiceDropDown(input->holder);
        input->choice->setMinimumHeight(40);
        input->choice->addItem(t.traitNotRecorded(), QString());
        // Names and labels are paired by position and the loop stops at the shorter list, so with
        // nine names and eight labels the ninth name is not offered.
        for (int i = 0; i < names.size() && i < labels.size(); ++i)
            input->choice->addItem(labels[i], names[i]);
        const auto value = stored.text(key);
        // findData gives -1 for a stored name that is not on the list. The next line turns that
        // into entry 0, not recorded, and a save then writes null for the trait.
        const int at = value ? input->choice->findData(*value) : 0;
        input->choice->setCurrentIndex(at < 0 ? 0 : at);
        input->holder->layout()->addWidget(title);
        input->holder->layout()->addWidget(input->choice);
    };
    const auto segmented = [&](const char* key, Kind kind, const QString& label, const QString& hint) {
        auto input = add(key, kind, label);
        // The dash has to come first: value and the setCurrent calls below both count on index 0
        // meaning no answer.
        std::vector<SegmentedButton::Segment> segments{{t.traitDash(), {}, {}}};
        if (kind == Kind::scale)
            for (int i = 1; i <= 5; ++i)
                segments.push_back({QString::number(i), {}, {}});
        else
            segments.insert(segments.end(), {{t.traitYes(), {}, {}}, {t.traitNo(), {}, {}}});
        input->segments = new SegmentedButton(std::move(segments), input->holder);
        input->segments->setObjectName(QStringLiteral("traitSegments"));
        const auto value = stored.value(key);
        // The type is tested before the value is read, because get<int> throws on JSON text. Only
        // integers from 1 to 5 select a segment; a stored 7 or "3" falls through to the dash.
        if (kind == Kind::scale && value.is_number_integer() && value.get<int>() >= 1 &&
            value.get<int>() <= 5)
            input->segments->setCurrent(value.get<int>());
        else if (kind == Kind::yesNo && value.is_boolean())
            input->segments->setCurrent(value.get<bool>() ? 1 : 2);
        else
            input->segments->setCurrent(0);
        auto* row = new QHBoxLayout;
        auto* title = new QLabel(label, input->holder);
        title->setFont(typeFont(TypeRole::labelLarge));
        row->addWidget(title, 1);
        if (kind == Kind::yesNo)
            row->addWidget(input->segments);
        // layout() returns a plain QLayout, which has no addLayout. The cast holds because add
        // gave the holder a QVBoxLayout; another layout type there would break it.
        static_cast<QVBoxLayout*>(input->holder->layout())->addLayout(row);
        if (!hint.isEmpty())
            input->holder->layout()->addWidget(
                plainTextLabel(hint, TypeRole::bodySmall, s.onSurfaceVariant, input->holder));
        if (kind == Kind::scale)
            input->holder->layout()->addWidget(input->segments);
    };
    const auto number = [&](const char* key, Kind kind, const QString& label) {
        auto input = add(key, kind, label);
        input->field = new OutlinedField(label, input->holder);
        input->field->setObjectName(QStringLiteral("traitField"));
        const auto value = stored.value(key);
        // Whole values lose their ".0", so 5.0 shows as 5 while 5.25 stays as it is. The pattern
        // is tied to the end of the text, so 10.05 is not touched. A stored value that is not a
        // number leaves the field blank.
        if (value.is_number())
            input->field->edit()->setText(DecimalText::shortest(value.get<double>())
                                              .remove(QRegularExpression(QStringLiteral("\\.0$"))));
        input->field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        input->holder->layout()->addWidget(input->field);
    };

    choice("combType", t.traitComb(),
           {"single", "rose", "pea", "walnut", "cushion", "vShaped", "strawberry", "buttercup"},
           traitList(t.traitCombs()));
    choice("eggColor", t.traitEggColor(),
           {"white", "cream", "lightBrown", "brown", "darkBrown", "blue", "green", "olive", "pink"},
           traitList(t.traitEggColors()));
    {
        // Leg colour is free text, so a colour outside the suggestions can be typed and is stored
        // as written. It is built by hand here because none of the helpers above makes a text
        // field with a completer.
        auto input = add("legColor", Kind::text, t.traitLegColor());
        input->field = new OutlinedField(t.traitLegColor(), input->holder);
        input->field->setObjectName(QStringLiteral("traitLegColor"));
        input->field->setHint(t.traitLegColorHint());
        input->field->edit()->setText(stored.text("legColor").value_or(QString()));
        input->holder->layout()->addWidget(input->field);
        // The presets and every colour used on a bird, as suggestions.
        auto* completer = new QCompleter(traitList(t.traitLegColorPresets()), input->field->edit());
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        input->field->edit()->setCompleter(completer);
        // The completer belongs to the line edit and could be gone when the answer comes, so the
        // callback holds a guarded pointer and tests it before use. If the request fails, the
        // presets stay as the suggestions.
        QPointer<QCompleter> guard(completer);
        whenAnswered(this, face<PoultryApi>()->usedLegColours(), [guard, t = &t](Result<QStringList> used) {
            if (!guard || !used)
                return;
            // The presets go first and keep their spelling. A used colour that differs from one
            // already listed by case alone is not added, so "Yellow" and "yellow" make one
            // suggestion.
            QStringList all = traitList(t->traitLegColorPresets());
            for (const QString& c : used.value())
                if (!all.contains(c, Qt::CaseInsensitive))
                    all << c;
            // The new model gets the completer as its parent and is deleted together with it.
            guard->setModel(new QStringListModel(all, guard));
        });
    }
    choice("broodiness", t.traitBroodiness(), {"none", "occasional", "yearly", "frequent"},
           {t.traitBroodNone(), t.traitBroodOccasional(), t.traitBroodYearly(), t.traitBroodFrequent()});
    segmented("temperament", Kind::scale, t.traitTemperament(),
              t.traitScaleHint(t.traitTemperLow(), t.traitTemperHigh()));
    segmented("coldHardy", Kind::yesNo, t.traitColdHardy(), {});
    segmented("heatHardy", Kind::yesNo, t.traitHeatHardy(), {});
    choice("purpose", t.traitPurpose(), {"layer", "meat", "dual", "ornamental"},
           {t.traitPurposeLayer(), t.traitPurposeMeat(), t.traitPurposeDual(), t.traitPurposeOrnamental()});
    number("weight4MoLb", Kind::real, t.traitWeight4Mo());
    number("eggsPerYear", Kind::whole, t.traitEggsPerYear());
    segmented("foragingAbility", Kind::scale, t.traitForaging(),
              t.traitScaleHint(t.traitForagingLow(), t.traitForagingHigh()));
    segmented("flightiness", Kind::scale, t.traitFlightiness(),
              t.traitScaleHint(t.traitFlightLow(), t.traitFlightHigh()));
    number("weightLb", Kind::real, t.traitWeight());
    segmented("heritage", Kind::yesNo, t.traitHeritage(), {});
    // Comes last because it works on the finished m_traits list and the heading.
    showTraitsFor(m_bird.poultryKind);
}

void EditBirdScreen::showTraitsFor(PoultryKind kind) {
    const auto shown = traitFieldsFor(kind);
    // Hidden inputs keep their contents, so going from chicken to duck and back loses nothing that
    // was typed. The key is a std::string, so this compares the text and not the pointers.
    for (const auto& input : m_traits)
        input->holder->setVisible(std::find_if(shown.begin(), shown.end(), [&](const char* key) {
                                      return input->key == key;
                                  }) != shown.end());
    m_traitsHeading->setVisible(!shown.empty());
}

EditBirdScreen::EditBirdScreen(Bird bird, ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(editTexts().editBirdTitle(), container, parent)
    , m_bird(std::move(bird)) {
    setObjectName(QStringLiteral("editBirdScreen"));
    const auto& t = editTexts();
    m_name = addField(t.editBirdName(), "editBirdName");
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    m_name->edit()->setText(m_bird.name.value_or(QString()));
    m_band = addField(t.editBirdBand(), "editBirdBand");
    m_band->edit()->setText(m_bird.legBand.value_or(QString()));
    m_kind = addChoice(t.editBirdKind(), "editBirdKind");
    for (PoultryKind k : enumValues<PoultryKind>())
        m_kind->addItem(PoultryLabels::kind(k), enumName(k));
    // Looks the kind up by its stored name, so the selection does not depend on the order in which
    // the kinds were added.
    m_kind->setCurrentIndex(m_kind->findData(enumName(m_bird.poultryKind)));
    m_breed = new BreedPickerRow(t.editBirdBreed(), "editBirdBreed", container, this);
    m_breed->setKind(m_bird.poultryKind);
    m_breed->setBreed(m_bird.breed.value_or(QString()), m_bird.breedId);
    column()->addWidget(m_breed);
    m_sex = addChoice(t.editBirdSex(), "editBirdSex");
    for (BirdSex s : enumValues<BirdSex>())
        m_sex->addItem(PoultryLabels::sex(s), enumName(s));
    m_sex->setCurrentIndex(m_sex->findData(enumName(m_bird.sex)));
    m_notes = addNotes(t.poultryNotes(), "editBirdNotes");
    m_notes->setPlainText(m_bird.notes.value_or(QString()));

    column()->addWidget(editDivider(this));
    column()->addWidget(plainTextLabel(t.editBirdParentage(), TypeRole::titleMedium, {}, this));
    column()->addWidget(plainTextLabel(t.editBirdParentageHint(), TypeRole::bodySmall,
                                       activeColorScheme().onSurfaceVariant, this));
    m_mother = addChoice(t.editBirdMother(), "editBirdMother");
    // The stored reason is a name in text form; addReason looks it up among the entries and keeps
    // the box for edit to read.
    m_motherReason = addReason("editBirdMotherReason", m_bird.motherUnknownReason);
    m_father = addChoice(t.editBirdFather(), "editBirdFather");
    m_fatherReason = addReason("editBirdFatherReason", m_bird.fatherUnknownReason);
    showCandidates();
    // Either box refreshes both reasons. Each reason box sits in the holder made by addReason, so
    // parentWidget is that holder and the title disappears along with the box.
    for (QComboBox* box : {m_mother, m_father})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            m_motherReason->parentWidget()->setVisible(!comboText(m_mother));
            m_fatherReason->parentWidget()->setVisible(!comboText(m_father));
        });

    if (m_bird.acquiredMethod == BirdAcquiredMethod::purchasedChick ||
        m_bird.acquiredMethod == BirdAcquiredMethod::purchasedAdult) {
        column()->addWidget(editDivider(this));
        column()->addWidget(plainTextLabel(t.editBirdProvenance(), TypeRole::titleMedium, {}, this));
    }
    // The field is made for each bird and just hidden when the bird was not purchased. edit reads
    // it either way, so text stored for a hatched bird is written back and not dropped.
    m_purchasedFrom = addField(t.editBirdPurchasedFrom(), "editBirdPurchasedFrom");
    m_purchasedFrom->setHint(t.editBirdPurchasedFromHint());
    m_purchasedFrom->edit()->setText(m_bird.purchasedFrom.value_or(QString()));
    m_purchasedFrom->setVisible(m_bird.acquiredMethod == BirdAcquiredMethod::purchasedChick ||
                                m_bird.acquiredMethod == BirdAcquiredMethod::purchasedAdult);
    buildTraits();
    // Connected after the kind was selected and the traits were built, because the handler needs
    // m_traitsHeading, the filled m_traits and m_breed. Connected earlier, the first
    // setCurrentIndex could run it while these are still null or empty.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        const auto kind =
            enumFromName<PoultryKind>(m_kind->currentData().toString()).value_or(PoultryKind::chicken);
        showTraitsFor(kind);
        m_breed->setKind(kind);
    });
    column()->addStretch(1);

    // The form is usable before this answer comes. On failure the parent boxes keep the single
    // unknown entry from the first showCandidates call.
    auto loading = face<PoultryApi>()->parentCandidates(m_bird.id);
    whenAnswered(this, std::move(loading), [this](Result<std::vector<ParentCandidate>> found) {
        if (!found)
            return;
        m_candidates = std::move(found).value();
        showCandidates();
    });
}

QComboBox* EditBirdScreen::addReason(const char* objectName, const std::optional<QString>& stored) {
    // In a holder of its own: it shows only while its parent is unknown.
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    auto* title = new QLabel(editTexts().editBirdWhyUnknown(), holder);
    title->setFont(typeFont(TypeRole::labelLarge));
    auto* box = new ChoiceDropDown(holder);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setMinimumHeight(40);
    layout->addWidget(title);
    layout->addWidget(box);
    column()->addWidget(holder);
    box->addItem(editTexts().editBirdReasonNone(), QString());
    for (ParentUnknownReason r : enumValues<ParentUnknownReason>())
        box->addItem(parentReasonLabel(r), enumName(r));
    // With nothing stored, or with a stored name that matches no reason, entry 0 is selected, so
    // the box is not left without a selection.
    const int at = stored ? box->findData(*stored) : 0;
    box->setCurrentIndex(at < 0 ? 0 : at);
    return box;
}

void EditBirdScreen::showCandidates() {
    const auto fill = [this](QComboBox* box, BirdSex sex, const std::optional<QString>& current) {
        // clear and addItem change the current index. Without the blocker the handler connected in
        // the constructor would run in the middle of the refill, on a half-filled box.
        const QSignalBlocker blocker(box);
        const auto chosen = box->count() > 0 ? comboText(box) : current;
        box->clear();
        box->addItem(editTexts().editBirdUnknownParent(), QString());
        // The mother's box offers hens and the father's box roosters. A candidate recorded with
        // any other sex appears in neither.
        for (const ParentCandidate& c : m_candidates)
            if (c.sex == sex)
                box->addItem(c.label, c.id);
        const int at = chosen ? box->findData(*chosen) : 0;
        // A stored parent not offered (another flock, deleted, still loading) shows no selection.
        box->setCurrentIndex(at);
    };
    fill(m_mother, BirdSex::hen, m_bird.motherId);
    fill(m_father, BirdSex::rooster, m_bird.fatherId);
    m_motherReason->parentWidget()->setVisible(!m_bird.motherId && !comboText(m_mother));
    m_fatherReason->parentWidget()->setVisible(!m_bird.fatherId && !comboText(m_father));
}

std::variant<BirdEdit, QString> EditBirdScreen::edit() const {
    // A stored parent the list does not hold stays unless another was chosen.
    const auto parent = [](const QComboBox* box, const std::optional<QString>& stored) {
        // Tells two states apart that comboText reports alike: no selection (-1) returns the
        // stored id, while the unknown entry at index 0 returns nullopt and so clears the parent.
        if (box->currentIndex() < 0)
            return stored;
        return comboText(box);
    };
    const auto reason = [](const QComboBox* box) -> std::optional<ParentUnknownReason> {
        const auto name = comboText(box);
        return name ? enumFromName<ParentUnknownReason>(*name) : std::nullopt;
    };
    // Every trait, shown or not: a hidden one writes back what it was opened with.
    std::map<std::string, nlohmann::ordered_json> traits;
    // Stops at the first number that does not read, in the order the inputs were added, and
    // returns its message. No BirdEdit exists at that point, so a form with one bad number is not
    // written in part.
    for (const auto& input : m_traits) {
        auto value = input->value();
        if (const auto* message = std::get_if<QString>(&value))
            return *message;
        traits[input->key] = std::get<nlohmann::ordered_json>(value);
    }
    // Designated initializers have to follow the order in which BirdEdit declares its members, so
    // a new member must be put at its place. If a box's name matches no enum value, the kind
    // becomes chicken and the sex unknown.
    return BirdEdit{
        .id = m_bird.id,
        .name = trimmedOrNone(m_name->edit()->text()),
        .legBand = trimmedOrNone(m_band->edit()->text()),
        .breed = trimmedOrNone(m_breed->field()->edit()->text()),
        .breedId = m_breed->breedId(),
        .kind = enumFromName<PoultryKind>(m_kind->currentData().toString()).value_or(PoultryKind::chicken),
        .sex = enumFromName<BirdSex>(m_sex->currentData().toString()).value_or(BirdSex::unknown),
        .notes = trimmedOrNone(m_notes->toPlainText()),
        .motherId = parent(m_mother, m_bird.motherId),
        .fatherId = parent(m_father, m_bird.fatherId),
        .motherUnknownReason = reason(m_motherReason),
        .fatherUnknownReason = reason(m_fatherReason),
        .purchasedFrom = trimmedOrNone(m_purchasedFrom->edit()->text()),
        .traits = std::move(traits)};
}

void EditBirdScreen::save() {
    // One pass over the widgets gives both the check and the data, so what was checked is exactly
    // what is written. A message ends the save before the service is called.
    auto made = edit();
    if (const auto* message = std::get_if<QString>(&made)) {
        showFailure(*message);
        return;
    }
    write(face<PoultryApi>()->editBird(std::get<BirdEdit>(std::move(made))));
}

} // namespace vd
