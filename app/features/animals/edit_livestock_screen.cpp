/*
 * Builds the form for one livestock animal and sends its contents to the livestock service as a
 * LivestockEdit. Plain fields are read from their widgets at save time. The parents and the traits
 * are held outside the widgets: the two ParentPicker members keep the chosen id and reason, and
 * m_traits is shared by address with the traits section. Candidates that arrive later refill the
 * parent boxes from those pickers, so a refill does not lose a choice.
 */
#include "features/animals/edit_livestock_screen.h"

#include "data/services/animals/public/livestock_api.h"
#include "features/animals/livestock_trait_inputs.h"
#include "l10n/app_localizations.h"
#include "shared/animals/livestock_labels.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vd {

namespace {

QFrame* editLivestockDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// The base class is built before the members, so row.kind is read for the title before row is
// moved into m_row. m_traits decodes from m_row because row is already moved from by then, which
// needs m_row to be declared ahead of m_traits.
EditLivestockScreen::EditLivestockScreen(LivestockData row, ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(AppLocalizations::ofOrTemplate().livestockEditTitle(
                          LivestockLabels::kindSingular(row.kind).toLower()),
                      container, parent)
    , m_row(std::move(row))
    , m_traits(LivestockBreedingTraits::decode(m_row.breedingTraitsJson)) {
    setObjectName(QStringLiteral("editLivestockScreen"));
    const auto& t = AppLocalizations::ofOrTemplate();
    // Stored traits this build cannot read are replaced by a save: say so before it happens.
    if (!LivestockBreedingTraits::tryDecode(m_row.breedingTraitsJson)) {
        auto* warning =
            typeLabel(t.traitsUnreadableWarning(), TypeRole::bodyMedium, activeColorScheme().error, this);
        warning->setObjectName(QStringLiteral("livestockTraitsUnreadable"));
        column()->addWidget(warning);
    }
    m_name = addField(t.livestockName(), "livestockName");
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    m_name->edit()->setText(m_row.name.value_or(QString()));
    m_breed = addField(t.livestockBreed(), "livestockBreed");
    m_breed->edit()->setText(m_row.breed.value_or(QString()));
    m_sex = addChoice(t.livestockSexLabel(), "livestockSex");
    for (LivestockSex s : enumValues<LivestockSex>())
        m_sex->addItem(LivestockLabels::sex(m_row.kind, s), enumName(s));
    // Uses the enum value as the index, so enumValues has to list the sexes in declared order,
    // starting at 0.
    m_sex->setCurrentIndex(static_cast<int>(m_row.sex));
    m_purpose = addChoice(t.livestockPurpose(), "livestockPurpose");
    m_purpose->addItem(t.livestockNotRecorded(), QString());
    for (LivestockPurpose p : enumValues<LivestockPurpose>())
        m_purpose->addItem(LivestockLabels::purpose(p), enumName(p));
    // Entry 0 is "not recorded", which moves each purpose down by one: enum value 2 is at index 3.
    m_purpose->setCurrentIndex(m_row.purpose ? static_cast<int>(*m_row.purpose) + 1 : 0);
    m_notes = addNotes(t.livestockNotes(), "livestockNotes");
    m_notes->setPlainText(m_row.notes.value_or(QString()));

    column()->addWidget(editLivestockDivider(this));
    column()->addWidget(typeLabel(t.livestockParentage(), TypeRole::titleMedium, {}, this));
    auto* note =
        typeLabel(t.livestockParentageNote(), TypeRole::bodySmall, activeColorScheme().outline, this);
    note->setWordWrap(true);
    column()->addWidget(note);
    // The pickers need their ids and reasons before addParentPicker runs, since it selects the
    // entries from them.
    m_mother.id = m_row.motherId;
    m_mother.why = m_row.motherUnknownReason ? enumFromName<ParentUnknownReason>(*m_row.motherUnknownReason)
                                             : std::nullopt;
    m_father.id = m_row.fatherId;
    m_father.why = m_row.fatherUnknownReason ? enumFromName<ParentUnknownReason>(*m_row.fatherUnknownReason)
                                             : std::nullopt;
    addParentPicker(m_mother, LivestockLabels::motherPicker(m_row.kind), "livestockMother");
    addParentPicker(m_father, LivestockLabels::fatherPicker(m_row.kind), "livestockFather");

    auto* provenance = new QWidget(this);
    provenance->setObjectName(QStringLiteral("livestockProvenance"));
    auto* provenanceBox = new QVBoxLayout(provenance);
    provenanceBox->setContentsMargins(0, 0, 0, 0);
    provenanceBox->addWidget(editLivestockDivider(provenance));
    provenanceBox->addWidget(typeLabel(t.livestockProvenance(), TypeRole::titleMedium, {}, provenance));
    // Placed in the provenance holder, so one setVisible hides the divider, heading and field
    // together. save reads the field even when hidden, so stored text is written back.
    m_purchasedFrom = addField(t.livestockPurchasedFrom(), "livestockPurchasedFrom", provenance);
    m_purchasedFrom->setHint(t.livestockPurchasedFromHint());
    m_purchasedFrom->edit()->setText(m_row.purchasedFrom.value_or(QString()));
    provenanceBox->addWidget(m_purchasedFrom);
    provenance->setVisible(m_row.acquiredMethod == LivestockAcquiredMethod::purchased);
    column()->addWidget(provenance);

    column()->addWidget(editLivestockDivider(this));
    // The section gets the address of m_traits and save copies m_traits, so no step in between
    // collects the values. The section must not outlive this screen's members.
    m_traitsSection = new LivestockTraitsSection(m_row.kind, &m_traits, this);
    column()->addWidget(m_traitsSection);

    // Without the service the boxes offer just the unknown entry, and the stored parent ids stay
    // in the pickers.
    if (auto door = face<LivestockApi>()) {
        whenAnswered(this, door->parentCandidates(m_row.id, m_row.kind),
                     [this](Result<std::vector<LivestockParentOption>> found) {
                         if (!found.ok())
                             return;
                         m_candidates = found.value();
                         m_candidatesLoaded = true;
                         // The pairing of parent and sex must match the one in addParentPicker,
                         // which does the first fill while the candidates are still empty.
                         fillPicker(m_mother, LivestockSex::female);
                         fillPicker(m_father, LivestockSex::maleIntact);
                     });
        whenAnswered(this, door->usedTraitValues(), [this](Result<LivestockUsedTraitValues> used) {
            if (used.ok())
                m_traitsSection->setUsedValues(used.value().colors, used.value().coatTypes);
        });
    }
}

void EditLivestockScreen::addParentPicker(ParentPicker& picker, const QString& label,
                                          const char* objectName) {
    const auto& t = AppLocalizations::ofOrTemplate();
    picker.parent = addChoice(label, objectName);
    picker.reasonTitle = new QLabel(t.livestockWhyUnknown(), this);
    picker.reasonTitle->setFont(typeFont(TypeRole::labelLarge));
    column()->addWidget(picker.reasonTitle);
    picker.reason = new ChoiceDropDown(this);
    picker.reason->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Reason"));
    picker.reason->setMinimumHeight(40);
    picker.reason->addItem(t.livestockNotSpecified(), QString());
    for (ParentUnknownReason r : enumValues<ParentUnknownReason>())
        picker.reason->addItem(LivestockLabels::parentReason(r), enumName(r));
    // Shifted by one for the "not specified" entry at 0, as with the purpose.
    picker.reason->setCurrentIndex(picker.why ? static_cast<int>(*picker.why) + 1 : 0);
    column()->addWidget(picker.reason);
    fillPicker(picker, &picker == &m_mother ? LivestockSex::female : LivestockSex::maleIntact);
    // The handlers keep a pointer to the picker, so addParentPicker must be given a member of this
    // screen and not a temporary.
    ParentPicker* p = &picker;
    // activated is sent when the user picks an entry, not when code sets the index. Refilling the
    // box therefore cannot overwrite picker.id.
    connect(picker.parent, &QComboBox::activated, this, [this, p] {
        const QString id = p->parent->currentData().toString();
        p->id = id.isEmpty() ? std::nullopt : std::optional(id);
        syncPicker(*p);
    });
    connect(picker.reason, &QComboBox::activated, this,
            [p] { p->why = enumFromName<ParentUnknownReason>(p->reason->currentData().toString()); });
}

void EditLivestockScreen::fillPicker(ParentPicker& picker, LivestockSex sex) {
    const QSignalBlocker quiet(picker.parent);
    picker.parent->clear();
    picker.parent->addItem(AppLocalizations::ofOrTemplate().livestockParentUnknown(), QString());
    for (const auto& c : m_candidates)
        if (c.sex == sex)
            picker.parent->addItem(c.label, c.id);
    // A stored parent not among the candidates shows no choice and is kept as stored.
    const int at = picker.id ? picker.parent->findData(*picker.id) : 0;
    picker.parent->setCurrentIndex(at);
    syncPicker(picker);
}

void EditLivestockScreen::syncPicker(ParentPicker& picker) {
    // Goes by the id and not by the box, so a stored parent that is not listed still counts as
    // known and its reason stays hidden.
    const bool unknown = !picker.id;
    picker.reasonTitle->setVisible(unknown);
    picker.reason->setVisible(unknown);
}

void EditLivestockScreen::save() {
    auto door = face<LivestockApi>();
    if (!door)
        return;
    // Checked before anything is collected, so with an unreadable number no edit is sent.
    if (m_traitsSection->hasInvalidNumber()) {
        showFailure(AppLocalizations::ofOrTemplate().livestockNotANumber());
        return;
    }
    LivestockEdit e;
    e.id = m_row.id;
    e.name = trimmedOrNone(m_name->edit()->text());
    e.breed = trimmedOrNone(m_breed->edit()->text());
    // A sex that does not read falls back to the stored one. The purpose has no fallback, because
    // an empty one is a valid answer: not recorded.
    e.sex = enumFromName<LivestockSex>(m_sex->currentData().toString()).value_or(m_row.sex);
    e.purpose = enumFromName<LivestockPurpose>(m_purpose->currentData().toString());
    e.notes = trimmedOrNone(m_notes->toPlainText());
    e.motherId = m_mother.id;
    e.fatherId = m_father.id;
    e.motherUnknownReason = m_mother.why;
    e.fatherUnknownReason = m_father.why;
    e.purchasedFrom = trimmedOrNone(m_purchasedFrom->edit()->text());
    e.traits = m_traits;
    write(door->edit(e));
}

} // namespace vd
