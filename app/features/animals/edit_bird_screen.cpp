#include "features/animals/edit_bird_screen.h"

#include "data/api/apis.h"
#include "data/services/animals/poultry_api.h"
#include "l10n/app_localizations.h"
#include "shared/animals/poultry_labels.h"
#include "shared/answered.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& editTexts() {
    return AppLocalizations::ofOrTemplate();
}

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

std::optional<QString> comboText(const QComboBox* box) {
    const QString v = box->currentData().toString();
    return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
}

QWidget* editDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

} // namespace

EditBirdScreen::EditBirdScreen(Bird bird, ProviderContainer* container, QWidget* parent)
    : PoultryFormPage(editTexts().editBirdTitle(), container, parent)
    , m_bird(std::move(bird))
    , m_breedId(m_bird.breedId) {
    setObjectName(QStringLiteral("editBirdScreen"));
    const auto& t = editTexts();
    m_name = addField(t.editBirdName(), "editBirdName");
    m_name->edit()->setText(m_bird.name.value_or(QString()));
    m_band = addField(t.editBirdBand(), "editBirdBand");
    m_band->edit()->setText(m_bird.legBand.value_or(QString()));
    m_kind = addChoice(t.editBirdKind(), "editBirdKind");
    for (PoultryKind k : enumValues<PoultryKind>())
        m_kind->addItem(PoultryLabels::kind(k), enumName(k));
    m_kind->setCurrentIndex(m_kind->findData(enumName(m_bird.poultryKind)));
    m_breed = addField(t.editBirdBreed(), "editBirdBreed");
    m_breed->edit()->setText(m_bird.breed.value_or(QString()));
    // A typed breed is no longer the catalogue's.
    connect(m_breed->edit(), &QLineEdit::textEdited, this, [this] { m_breedId.reset(); });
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
    m_motherReason = addReason("editBirdMotherReason", m_bird.motherUnknownReason);
    m_father = addChoice(t.editBirdFather(), "editBirdFather");
    m_fatherReason = addReason("editBirdFatherReason", m_bird.fatherUnknownReason);
    showCandidates();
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
    m_purchasedFrom = addField(t.editBirdPurchasedFrom(), "editBirdPurchasedFrom");
    m_purchasedFrom->setHint(t.editBirdPurchasedFromHint());
    m_purchasedFrom->edit()->setText(m_bird.purchasedFrom.value_or(QString()));
    m_purchasedFrom->setVisible(m_bird.acquiredMethod == BirdAcquiredMethod::purchasedChick ||
                                m_bird.acquiredMethod == BirdAcquiredMethod::purchasedAdult);
    column()->addStretch(1);

    auto loading = apis()->poultry->parentCandidates(m_bird.id);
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
    const int at = stored ? box->findData(*stored) : 0;
    box->setCurrentIndex(at < 0 ? 0 : at);
    return box;
}

void EditBirdScreen::showCandidates() {
    const auto fill = [this](QComboBox* box, BirdSex sex, const std::optional<QString>& current) {
        const QSignalBlocker blocker(box);
        const auto chosen = box->count() > 0 ? comboText(box) : current;
        box->clear();
        box->addItem(editTexts().editBirdUnknownParent(), QString());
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

BirdEdit EditBirdScreen::edit() const {
    // A stored parent the list does not hold stays unless another was chosen.
    const auto parent = [](const QComboBox* box, const std::optional<QString>& stored) {
        if (box->currentIndex() < 0)
            return stored;
        return comboText(box);
    };
    const auto reason = [](const QComboBox* box) -> std::optional<ParentUnknownReason> {
        const auto name = comboText(box);
        return name ? enumFromName<ParentUnknownReason>(*name) : std::nullopt;
    };
    return BirdEdit{
        .id = m_bird.id,
        .name = trimmedOrNone(m_name->edit()->text()),
        .legBand = trimmedOrNone(m_band->edit()->text()),
        .breed = trimmedOrNone(m_breed->edit()->text()),
        .breedId = m_breedId,
        .kind = enumFromName<PoultryKind>(m_kind->currentData().toString()).value_or(PoultryKind::chicken),
        .sex = enumFromName<BirdSex>(m_sex->currentData().toString()).value_or(BirdSex::unknown),
        .notes = trimmedOrNone(m_notes->toPlainText()),
        .motherId = parent(m_mother, m_bird.motherId),
        .fatherId = parent(m_father, m_bird.fatherId),
        .motherUnknownReason = reason(m_motherReason),
        .fatherUnknownReason = reason(m_fatherReason),
        .purchasedFrom = trimmedOrNone(m_purchasedFrom->edit()->text())};
}

void EditBirdScreen::save() {
    write(apis()->poultry->editBird(edit()));
}

} // namespace vd
