#include "features/apiary/add_hive_screen.h"

#include "data/enums/enum_support.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/hives_api.h"
#include "features/apiary/apiary_picker_field.h"
#include "features/apiary/hive_equipment_editor.h"
#include "features/apiary/hive_form_parts.h"
#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/number_field.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

const AppLocalizations& addTexts() {
    return AppLocalizations::ofOrTemplate();
}

QLineEdit* addFormField(const QString& label, const QString& hint, const char* name, QVBoxLayout* column,
                        QWidget* parent, QWidget** box = nullptr) {
    auto* field = new OutlinedField(label, parent);
    if (!hint.isEmpty())
        field->setHint(hint);
    field->edit()->setObjectName(QString::fromLatin1(name));
    column->addWidget(field);
    if (box)
        *box = field;
    return field->edit();
}

} // namespace

AddHiveScreen::AddHiveScreen(ProviderContainer* container, QWidget* parent)
    : Page(addTexts().hiveAddTitle(), parent)
    , m_ref(container)
    , m_establishedOn(propertyNow().date()) {
    setObjectName(QStringLiteral("addHiveScreen"));
    buildUi();
}

void AddHiveScreen::buildUi() {
    const AppLocalizations& t = addTexts();
    const ColorScheme& s = activeColorScheme();
    const HiveFormFrame form = buildHiveFormFrame(this);
    m_save = form.save;
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    m_error = form.error;
    QVBoxLayout* column = form.column;
    QWidget* content = form.content;
    m_name = addFormField(t.hiveNameRequired(), t.hiveNameHint(), "hiveNameField", column, content);
    m_name->setMaxLength(OutlinedField::kNameMaxChars);
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateSave(); });
    m_yard = new ApiaryPickerController(std::nullopt, this);
    column->addWidget(new ApiaryPickerField(m_yard, content, m_ref.containerOrNull()));
    m_type = addHiveTypeChoice(column, content);
    connect(m_type, &ChoiceDropDown::chosen, this, [this](int) { resetEquipment(); });
    column->addWidget(plainTextLabel(t.hiveAddEquipmentHeading(), TypeRole::titleSmall, {}, content));
    auto* note = plainTextLabel(t.hiveAddEquipmentNote(), TypeRole::bodySmall, s.onSurfaceVariant, content);
    note->setWordWrap(true);
    column->addWidget(note);
    m_equipmentSlot = new QVBoxLayout;
    m_equipmentSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_equipmentSlot);
    resetEquipment();
    m_established = addHiveEstablishedButton(m_establishedOn, this, column, content);

    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(plainTextLabel(t.hiveQueenHeading(), TypeRole::titleSmall, {}, content));
    m_queenName = addFormField(t.hiveQueenName(), t.hiveQueenNameHint(), "queenNameField", column, content);
    m_queenName->setMaxLength(OutlinedField::kNameMaxChars);
    m_introduced = outlinedButton(t.hiveQueenIntroducedUnset(), content, QStringLiteral("calendar_today"));
    m_introduced->setObjectName(QStringLiteral("queenIntroducedButton"));
    connect(m_introduced, &QPushButton::clicked, this, [this] {
        const QDate today = propertyNow().date();
        if (const auto picked = pickDate(this, m_introducedOn.value_or(today), QDate(2000, 1, 1), today)) {
            m_introducedOn = *picked;
            m_introduced->setText(
                addTexts().hiveQueenIntroducedSet(HiveTexts::date(dateOnly(*m_introducedOn))));
            m_queenDateError->hide();
        }
    });
    column->addWidget(m_introduced, 0, Qt::AlignLeading);
    m_queenDateError = plainTextLabel(t.hiveQueenDateMissing(), TypeRole::bodySmall, s.error, content,
                                      QStringLiteral("queenDateError"));
    m_queenDateError->setWordWrap(true);
    m_queenDateError->hide();
    column->addWidget(m_queenDateError);
    m_origin = addHiveFormChoice(t.hiveQueenOrigin(), "queenOriginChoice", column, content);
    for (const QueenOrigin origin : enumValues<QueenOrigin>())
        if (origin != QueenOrigin::raised)
            m_origin->addItem(HiveTexts::origin(origin), enumIndex(origin));
    m_origin->setCurrentIndex(m_origin->findData(enumIndex(QueenOrigin::unknown)));
    connect(m_origin, &ChoiceDropDown::chosen, this, [this](int) { updateQueenFields(); });
    m_supplier = addFormField(t.hivePurchasedFrom(), t.hiveSupplierHint(), "supplierField", column, content,
                              &m_supplierBox);
    m_breed = addHiveFormChoice(t.hiveBreedLabel(), "queenBreedChoice", column, content);
    m_breed->setToolTip(t.hiveBreedHelp());
    m_breed->addItem(t.hiveBreedNotRecorded(), -1);
    for (const BeeBreed breed : enumValues<BeeBreed>())
        m_breed->addItem(HiveTexts::breed(breed), enumIndex(breed));
    connect(m_breed, &ChoiceDropDown::chosen, this, [this](int) {
        if (pickedHiveEnum<BeeBreed>(m_breed) != BeeBreed::other)
            m_breedError->hide();
        updateQueenFields();
    });
    m_breedName = addFormField(t.hiveBreedName(), {}, "breedNameField", column, content, &m_breedNameBox);
    m_breedError =
        plainTextLabel(QString(), TypeRole::bodySmall, s.error, content, QStringLiteral("breedNameError"));
    m_breedError->hide();
    column->addWidget(m_breedError);
    connect(m_breedName, &QLineEdit::textEdited, this, [this] { m_breedError->hide(); });
    m_mark = addHiveFormChoice(t.hiveMarkLabel(), "queenMarkChoice", column, content);
    m_mark->addItem(t.hiveMarkNone(), -1);
    for (const QueenMarkColor color : enumValues<QueenMarkColor>())
        m_mark->addItem(HiveTexts::mark(color), enumIndex(color));
    setOutlinedFields(content);
    column->addStretch(1);
    setBody(form.scroll);
    updateQueenFields();
    updateSave();
}

void AddHiveScreen::resetEquipment() {
    const HiveType type = pickedHiveEnum<HiveType>(m_type).value_or(HiveType::langstroth);
    delete m_equipmentEditor;
    m_equipment.reset();
    m_equipmentEditor = new HiveEquipmentEditor(type, std::nullopt, m_equipmentSlot->parentWidget());
    connect(m_equipmentEditor, &HiveEquipmentEditor::changed, this,
            [this](const std::optional<HiveEquipment>& e) { m_equipment = e; });
    m_equipmentSlot->addWidget(m_equipmentEditor);
}

void AddHiveScreen::updateSave() {
    m_save->setEnabled(!m_busy && !m_name->text().trimmed().isEmpty());
}

void AddHiveScreen::updateQueenFields() {
    const auto origin = pickedHiveEnum<QueenOrigin>(m_origin);
    const bool supplier = origin == QueenOrigin::purchased || origin == QueenOrigin::splitFromHive;
    m_supplierBox->setVisible(supplier);
    if (supplier)
        static_cast<OutlinedField*>(m_supplierBox)
            ->setLabel(origin == QueenOrigin::purchased ? addTexts().hivePurchasedFrom()
                                                        : addTexts().hiveDonorSource());
    m_breedNameBox->setVisible(pickedHiveEnum<BeeBreed>(m_breed) == BeeBreed::other);
}

bool AddHiveScreen::queenTyped() const {
    const auto origin = pickedHiveEnum<QueenOrigin>(m_origin);
    const bool supplier = origin == QueenOrigin::purchased || origin == QueenOrigin::splitFromHive;
    return !m_queenName->text().trimmed().isEmpty() ||
           origin.value_or(QueenOrigin::unknown) != QueenOrigin::unknown ||
           pickedHiveEnum<BeeBreed>(m_breed).has_value() ||
           pickedHiveEnum<QueenMarkColor>(m_mark).has_value() ||
           (supplier && !m_supplier->text().trimmed().isEmpty());
}

void AddHiveScreen::save() {
    if (m_busy)
        return;
    if (m_equipmentEditor && !m_equipmentEditor->check())
        return;
    const auto breed = pickedHiveEnum<BeeBreed>(m_breed);
    if (breed == BeeBreed::other && m_breedName->text().trimmed().isEmpty()) {
        m_breedError->setText(addTexts().hiveBreedNameMissing());
        m_breedError->show();
        return;
    }
    // A queen is kept with the day she went in: what was typed of her without one is not dropped.
    if (!m_introducedOn && queenTyped()) {
        m_queenDateError->show();
        bringIntoView(m_queenDateError); // below the fold on a short window
        return;
    }
    NewHive hive;
    hive.name = m_name->text().trimmed();
    hive.hiveType = *pickedHiveEnum<HiveType>(m_type);
    hive.establishedDate = dateOnly(m_establishedOn);
    hive.yard = m_yard->choice();
    hive.equipment = m_equipment;
    const auto place = m_ref.readAsync(activePropertyIdProvider);
    if (place.hasValue())
        hive.propertyId = place.value();
    if (m_introducedOn) {
        NewQueenDetails queen;
        queen.name = trimmedHiveText(m_queenName->text());
        queen.origin = pickedHiveEnum<QueenOrigin>(m_origin).value_or(QueenOrigin::unknown);
        queen.breed = breed;
        if (breed == BeeBreed::other)
            queen.breedOther = trimmedHiveText(m_breedName->text());
        queen.markedColor = pickedHiveEnum<QueenMarkColor>(m_mark);
        if (queen.origin == QueenOrigin::purchased || queen.origin == QueenOrigin::splitFromHive)
            queen.purchasedFrom = trimmedHiveText(m_supplier->text());
        queen.introductionDate = dateOnly(*m_introducedOn);
        hive.queen = queen;
    }
    m_busy = true;
    m_error->hide();
    updateSave();
    whenAnswered(this, m_ref.read(faceProvider<HivesApi>())->addHive(hive), [this](Result<QString> added) {
        m_busy = false;
        updateSave();
        if (!added) {
            showHiveWriteFailure(m_error, added.failure());
            return;
        }
        Q_EMIT saved(added.value());
        if (Navigator* nav = navigator(); nav && nav->top() == this)
            nav->pop();
    });
}

} // namespace vd
