#include "features/apiary/add_hive_screen.h"

#include "data/api/apis.h"
#include "data/enums/enum_support.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_api.h"
#include "features/apiary/apiary_picker_field.h"
#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/navigator.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/scrolling_column.h"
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

ChoiceDropDown* addFormChoice(const QString& label, const char* name, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(
        plainTextLabel(label, TypeRole::labelMedium, activeColorScheme().onSurfaceVariant, parent));
    auto* choice = new ChoiceDropDown(parent);
    choice->setObjectName(QString::fromLatin1(name));
    column->addWidget(choice);
    return choice;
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

template <class E> std::optional<E> pickedEnum(ChoiceDropDown* choice) {
    const int i = choice->currentData().toInt();
    if (i < 0)
        return std::nullopt;
    return enumValues<E>()[static_cast<std::size_t>(i)];
}

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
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
    m_save = textButton(t.hiveSave(), this);
    m_save->setObjectName(QStringLiteral("hiveSaveButton"));
    setDisabledReason(m_save, t.hiveSaveNeedsName());
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    addAction(m_save);

    QVBoxLayout* column = nullptr;
    auto* scroll = makeScrollingColumn(
        this, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), spacing::m, 640);
    QWidget* content = column->parentWidget();
    m_error =
        plainTextLabel(QString(), TypeRole::bodyMedium, s.error, content, QStringLiteral("hiveFormError"));
    m_error->hide();
    column->addWidget(m_error);
    m_name = addFormField(t.hiveNameRequired(), t.hiveNameHint(), "hiveNameField", column, content);
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateSave(); });
    m_yard = new ApiaryPickerController(std::nullopt, this);
    column->addWidget(new ApiaryPickerField(m_yard, content, m_ref.containerOrNull()));
    m_type = addFormChoice(t.hiveTypeLabel(), "hiveTypeChoice", column, content);
    for (const HiveType type : enumValues<HiveType>())
        m_type->addItem(HiveTexts::type(type), enumIndex(type));
    m_established = outlinedButton(t.hiveEstablishedButton(HiveTexts::date(dateOnly(m_establishedOn))),
                                   content, QStringLiteral("calendar_today"));
    m_established->setObjectName(QStringLiteral("hiveEstablishedButton"));
    connect(m_established, &QPushButton::clicked, this, [this] {
        if (const auto picked = pickDate(this, m_establishedOn, QDate(2000, 1, 1), propertyNow().date())) {
            m_establishedOn = *picked;
            m_established->setText(
                addTexts().hiveEstablishedButton(HiveTexts::date(dateOnly(m_establishedOn))));
        }
    });
    column->addWidget(m_established, 0, Qt::AlignLeading);

    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(plainTextLabel(t.hiveQueenHeading(), TypeRole::titleSmall, {}, content));
    m_queenName = addFormField(t.hiveQueenName(), t.hiveQueenNameHint(), "queenNameField", column, content);
    m_introduced = outlinedButton(t.hiveQueenIntroducedUnset(), content, QStringLiteral("calendar_today"));
    m_introduced->setObjectName(QStringLiteral("queenIntroducedButton"));
    connect(m_introduced, &QPushButton::clicked, this, [this] {
        const QDate today = propertyNow().date();
        if (const auto picked = pickDate(this, m_introducedOn.value_or(today), QDate(2000, 1, 1), today)) {
            m_introducedOn = *picked;
            m_introduced->setText(
                addTexts().hiveQueenIntroducedSet(HiveTexts::date(dateOnly(*m_introducedOn))));
        }
    });
    column->addWidget(m_introduced, 0, Qt::AlignLeading);
    m_origin = addFormChoice(t.hiveQueenOrigin(), "queenOriginChoice", column, content);
    for (const QueenOrigin origin : enumValues<QueenOrigin>())
        if (origin != QueenOrigin::raised)
            m_origin->addItem(HiveTexts::origin(origin), enumIndex(origin));
    m_origin->setCurrentIndex(m_origin->findData(enumIndex(QueenOrigin::unknown)));
    connect(m_origin, &ChoiceDropDown::chosen, this, [this](int) { updateQueenFields(); });
    m_supplier = addFormField(t.hivePurchasedFrom(), t.hiveSupplierHint(), "supplierField", column, content,
                              &m_supplierBox);
    m_breed = addFormChoice(t.hiveBreedLabel(), "queenBreedChoice", column, content);
    m_breed->setToolTip(t.hiveBreedHelp());
    m_breed->addItem(t.hiveBreedNotRecorded(), -1);
    for (const BeeBreed breed : enumValues<BeeBreed>())
        m_breed->addItem(HiveTexts::breed(breed), enumIndex(breed));
    connect(m_breed, &ChoiceDropDown::chosen, this, [this](int) {
        if (pickedEnum<BeeBreed>(m_breed) != BeeBreed::other)
            m_breedError->hide();
        updateQueenFields();
    });
    m_breedName = addFormField(t.hiveBreedName(), {}, "breedNameField", column, content, &m_breedNameBox);
    m_breedError =
        plainTextLabel(QString(), TypeRole::bodySmall, s.error, content, QStringLiteral("breedNameError"));
    m_breedError->hide();
    column->addWidget(m_breedError);
    connect(m_breedName, &QLineEdit::textEdited, this, [this] { m_breedError->hide(); });
    m_mark = addFormChoice(t.hiveMarkLabel(), "queenMarkChoice", column, content);
    m_mark->addItem(t.hiveMarkNone(), -1);
    for (const QueenMarkColor color : enumValues<QueenMarkColor>())
        m_mark->addItem(HiveTexts::mark(color), enumIndex(color));
    setOutlinedFields(content);
    column->addStretch(1);
    setBody(scroll);
    updateQueenFields();
    updateSave();
}

void AddHiveScreen::updateSave() {
    m_save->setEnabled(!m_busy && !m_name->text().trimmed().isEmpty());
}

void AddHiveScreen::updateQueenFields() {
    const auto origin = pickedEnum<QueenOrigin>(m_origin);
    const bool supplier = origin == QueenOrigin::purchased || origin == QueenOrigin::splitFromHive;
    m_supplierBox->setVisible(supplier);
    if (supplier)
        static_cast<OutlinedField*>(m_supplierBox)
            ->setLabel(origin == QueenOrigin::purchased ? addTexts().hivePurchasedFrom()
                                                        : addTexts().hiveDonorSource());
    m_breedNameBox->setVisible(pickedEnum<BeeBreed>(m_breed) == BeeBreed::other);
}

void AddHiveScreen::save() {
    if (m_busy)
        return;
    const auto breed = pickedEnum<BeeBreed>(m_breed);
    if (breed == BeeBreed::other && m_breedName->text().trimmed().isEmpty()) {
        m_breedError->setText(addTexts().hiveBreedNameMissing());
        m_breedError->show();
        return;
    }
    NewHive hive;
    hive.name = m_name->text().trimmed();
    hive.hiveType = *pickedEnum<HiveType>(m_type);
    hive.establishedDate = dateOnly(m_establishedOn);
    hive.yard = m_yard->choice();
    const auto place = m_ref.readAsync(activePropertyIdProvider);
    if (place.hasValue())
        hive.propertyId = place.value();
    if (m_introducedOn) {
        NewQueenDetails queen;
        queen.name = trimmedOrNone(m_queenName->text());
        queen.origin = pickedEnum<QueenOrigin>(m_origin).value_or(QueenOrigin::unknown);
        queen.breed = breed;
        if (breed == BeeBreed::other)
            queen.breedOther = trimmedOrNone(m_breedName->text());
        queen.markedColor = pickedEnum<QueenMarkColor>(m_mark);
        if (queen.origin == QueenOrigin::purchased || queen.origin == QueenOrigin::splitFromHive)
            queen.purchasedFrom = trimmedOrNone(m_supplier->text());
        queen.introductionDate = dateOnly(*m_introducedOn);
        hive.queen = queen;
    }
    m_busy = true;
    m_error->hide();
    updateSave();
    whenAnswered(this, m_ref.read(apisProvider)->apiary->addHive(hive), [this](Result<QString> added) {
        m_busy = false;
        updateSave();
        if (!added) {
            m_error->setText(writeFailedText(added.failure()));
            m_error->show();
            return;
        }
        Q_EMIT saved(added.value());
        if (Navigator* nav = navigator(); nav && nav->top() == this)
            nav->pop();
    });
}

} // namespace vd
