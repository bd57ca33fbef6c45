#include "features/plants/edit_plant_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/services/plants/public/plants_api.h"
#include "features/plants/irrigation_section.h"
#include "features/plants/plant_dialogs.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "features/plants/plant_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/failure_reason.h"
#include "shared/location/gps_field.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/snack_bar.h"
#include "shared/unsaved_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* editNote(const QString& text, QWidget* parent) {
    auto* label = styledLabel(text, TypeRole::bodySmall, parent, activeColorScheme().outline);
    QFont f = label->font();
    f.setItalic(true);
    label->setFont(f);
    label->setWordWrap(true);
    return label;
}

QLineEdit* lineEdit(const QString& name, const QString& text, QWidget* parent, bool italic = false) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    if (italic) {
        QFont f = edit->font();
        f.setItalic(true);
        edit->setFont(f);
    }
    return edit;
}

const std::vector<PlantUse>& categoryOrder() {
    static const std::vector<PlantUse> order = enumValues<PlantUse>();
    return order;
}

QDate latestPickable() {
    return QDate(propertyNow().date().year() + 1, 1, 1);
}

} // namespace

EditPlantScreen::EditPlantScreen(PlantingListItem item, ProviderContainer* container, QWidget* parent)
    : Page(plantTexts().plantsEditTitle(), parent)
    , m_item(std::move(item))
    , m_container(container ? *container : *ProviderContainer::current())
    , m_edit(PlantingEdit::fromItem(m_item)) {
    setObjectName(QStringLiteral("editPlantScreen"));
    // Dates are edited as calendar dates of the property.
    m_edit.startedDate = dateOnly(asPropertyTime(m_edit.startedDate));
    m_edit.inoculatedDate = dateOnly(asPropertyTime(m_edit.inoculatedDate));
    if (m_edit.transplantedDate)
        m_edit.transplantedDate = dateOnly(asPropertyTime(*m_edit.transplantedDate));
    buildUi();
    showForm();
    // Changes typed and not saved are asked about before the page or the window closes.
    trackUnsavedInput(this, [this] { return saveForLeaving(); });
}

void EditPlantScreen::endSave(bool stored) {
    m_saveEnded = stored;
    Q_EMIT saveEnded(stored);
}

QCoro::Task<bool> EditPlantScreen::saveForLeaving() {
    QPointer<EditPlantScreen> self(this);
    const bool running = m_saving;
    m_saveEnded.reset();
    if (!running)
        save();
    // A write answers later.
    if (m_saveEnded)
        co_return *m_saveEnded;
    const bool stored = co_await qCoro(this, &EditPlantScreen::saveEnded);
    co_return self ? stored : false;
}

void EditPlantScreen::buildUi() {
    const auto& t = plantTexts();
    const QString region = m_container.read(nameRegionProvider);
    const QString cropName = cropDisplayName(m_item.crop->name, region);
    m_saveButton = addSaveAction(this, [this] { save(); });

    QVBoxLayout* column = nullptr;
    auto* scroll = scrollingForm(this, column, 760);
    QWidget* body = column->parentWidget();

    // Crop.
    column->addWidget(new SectionTitle(t.plantsSectionCrop(), body));
    m_cropCommon = lineEdit(QStringLiteral("cropCommonName"), m_edit.cropName, body);
    column->addWidget(labelledField(t.plantsCommonName(), m_cropCommon, body));
    m_cropLatin = lineEdit(QStringLiteral("cropLatinName"), m_edit.cropLatin, body, true);
    column->addWidget(labelledField(t.plantsLatinOptional(), m_cropLatin, body));
    auto* perennialRow = new QHBoxLayout;
    auto* perennialTexts = new QVBoxLayout;
    perennialTexts->setSpacing(0);
    perennialTexts->addWidget(styledLabel(t.plantsPerennialSwitch(), TypeRole::bodyLarge, body));
    m_perennialState = styledLabel({}, TypeRole::bodySmall, body, activeColorScheme().outline);
    perennialTexts->addWidget(m_perennialState);
    perennialRow->addLayout(perennialTexts, 1);
    m_perennial = new QCheckBox(body);
    m_perennial->setObjectName(QStringLiteral("perennialSwitch"));
    m_perennial->setChecked(m_edit.isPerennial);
    connect(m_perennial, &QCheckBox::toggled, this, [this](bool on) {
        m_edit.isPerennial = on;
        showForm();
    });
    perennialRow->addWidget(m_perennial);
    column->addLayout(perennialRow);
    column->addWidget(editNote(t.plantsCropEditsNote(cropName), body));

    // Variety.
    column->addWidget(new SectionTitle(t.plantsSectionVariety(), body));
    m_varietyName = lineEdit(QStringLiteral("varietyName"), m_edit.varietyName, body);
    column->addWidget(labelledField(t.plantsVarietyNameLabel(), m_varietyName, body));
    m_varietyLatin = lineEdit(QStringLiteral("varietyLatinName"), m_edit.varietyLatin, body, true);
    column->addWidget(labelledField(t.plantsVarietyLatinLabel(), m_varietyLatin, body));
    column->addWidget(editNote(t.plantsVarietyEditsNote(m_item.variety->name), body));

    // Category.
    column->addWidget(new SectionTitle(t.plantsSectionCategory(), body));
    m_category = new ChoiceDropDown(body);
    m_category->setObjectName(QStringLiteral("categoryCombo"));
    for (PlantUse use : categoryOrder())
        m_category->addItem(plantUseLabel(use), enumIndex(use));
    m_category->setCurrentIndex(m_category->findData(enumIndex(m_edit.category)));
    connect(m_category, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_edit.category = static_cast<PlantUse>(m_category->itemData(index).toInt());
        showForm();
    });
    column->addWidget(m_category);
    m_categoryNote = editNote(t.plantsCategoryNote(cropName), body);
    column->addWidget(m_categoryNote);

    // Mushrooms.
    QVBoxLayout* mushroom = nullptr;
    m_mushroomBox = columnBox(body, mushroom, spacing::m);
    mushroom->addWidget(new SectionTitle(t.plantsSectionCultivation(), m_mushroomBox));
    m_mushroomMethod = new ChoiceDropDown(m_mushroomBox);
    m_mushroomMethod->setObjectName(QStringLiteral("mushroomMethod"));
    for (const auto& [method, label] : mushroomMethodChoices())
        m_mushroomMethod->addItem(label, enumIndex(method));
    m_mushroomMethod->setCurrentIndex(m_mushroomMethod->findData(enumIndex(m_edit.mushroomMethod)));
    connect(m_mushroomMethod, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_edit.mushroomMethod = static_cast<MushroomMethod>(m_mushroomMethod->itemData(index).toInt());
        showForm();
    });
    mushroom->addWidget(m_mushroomMethod);
    mushroom->addWidget(new SectionTitle(t.plantsSectionSubstrate(), m_mushroomBox));
    m_substrate = lineEdit(QStringLiteral("substrate"), m_edit.substrate, m_mushroomBox);
    m_substrate->setPlaceholderText(t.plantsSubstrateHint());
    mushroom->addWidget(m_substrate);
    mushroom->addWidget(new SectionTitle(t.plantsSectionStage(), m_mushroomBox));
    m_stage = new ChoiceDropDown(m_mushroomBox);
    m_stage->setObjectName(QStringLiteral("mushroomStage"));
    for (const auto& [stage, label] : {std::pair{MushroomStage::inoculated, t.plantsStageInoculated()},
                                       std::pair{MushroomStage::spawnRun, t.plantsStageSpawnRun()},
                                       std::pair{MushroomStage::readyToFruit, t.plantsStageReadyToFruit()},
                                       std::pair{MushroomStage::fruiting, t.plantsStageFruiting()},
                                       std::pair{MushroomStage::resting, t.plantsStageResting()},
                                       std::pair{MushroomStage::spent, t.plantsStageSpent()}})
        m_stage->addItem(label, enumIndex(stage));
    m_stage->setCurrentIndex(m_edit.mushroomStage ? m_stage->findData(enumIndex(*m_edit.mushroomStage)) : -1);
    connect(m_stage, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_edit.mushroomStage = static_cast<MushroomStage>(m_stage->itemData(index).toInt());
    });
    mushroom->addWidget(m_stage);
    column->addWidget(m_mushroomBox);

    // How.
    QVBoxLayout* how = nullptr;
    m_howBox = columnBox(body, how, spacing::m);
    how->addWidget(new SectionTitle(t.plantsSectionHow(), m_howBox));
    m_method = new ChoiceDropDown(m_howBox);
    m_method->setObjectName(QStringLiteral("methodCombo"));
    for (StartedMethod method : enumValues<StartedMethod>())
        m_method->addItem(startedMethodChoiceLabel(method), enumIndex(method));
    m_method->setCurrentIndex(m_method->findData(enumIndex(m_edit.method)));
    connect(m_method, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_edit.method = static_cast<StartedMethod>(m_method->itemData(index).toInt());
        if (m_edit.method != StartedMethod::transplant)
            m_edit.transplantedDate.reset();
        showForm();
    });
    how->addWidget(m_method);
    column->addWidget(m_howBox);

    // Dates.
    m_dateTitle = new SectionTitle(QString(), body);
    column->addWidget(m_dateTitle);
    m_dateButton = outlinedButton(QString(), body, QStringLiteral("calendar_today"));
    m_dateButton->setObjectName(QStringLiteral("startedDateButton"));
    connect(m_dateButton, &QPushButton::clicked, this, &EditPlantScreen::pickStartedDate);
    column->addWidget(m_dateButton, 0, Qt::AlignLeading);
    m_precision = new ChoiceDropDown(body);
    m_precision->setObjectName(QStringLiteral("precisionCombo"));
    for (const auto& [precision, label] : datePrecisionChoices())
        m_precision->addItem(label, enumIndex(precision));
    m_precision->setCurrentIndex(m_precision->findData(enumIndex(m_edit.precision)));
    connect(m_precision, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_edit.precision = static_cast<DatePrecision>(m_precision->itemData(index).toInt());
        showForm();
    });
    column->addWidget(labelledField(t.plantsPrecisionLabel(), m_precision, body));
    m_transplantBox = new QWidget(body);
    auto* transplant = new QVBoxLayout(m_transplantBox);
    transplant->setContentsMargins(0, 0, 0, 0);
    transplant->addWidget(new SectionTitle(t.plantsSectionTransplanted(), m_transplantBox));
    m_transplantButton = outlinedButton(QString(), m_transplantBox, QStringLiteral("swap_horiz"));
    m_transplantButton->setObjectName(QStringLiteral("transplantedDateButton"));
    connect(m_transplantButton, &QPushButton::clicked, this, &EditPlantScreen::pickTransplantedDate);
    transplant->addWidget(m_transplantButton, 0, Qt::AlignLeading);
    column->addWidget(m_transplantBox);

    // Quantity and place.
    m_quantity = lineEdit(QStringLiteral("quantityField"), m_edit.quantityText, body);
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    m_quantity->setEnabled(m_item.rowBreakdown.size() < 2);
    auto* quantityBox = labelledField(QString(), m_quantity, body);
    m_quantityLabel = quantityBox->findChild<QLabel*>();
    column->addWidget(quantityBox);
    if (m_item.rowBreakdown.size() >= 2)
        column->addWidget(editNote(t.plantsSplitNote(), body));
    m_location = lineEdit(QStringLiteral("locationField"), m_edit.locationText, body);
    column->addWidget(labelledField(t.plantsLocationTextOptional(), m_location, body));
    // The planting's pin; the form holds the pair and hands every change back to the field.
    auto* gps = new GpsField(
        m_edit.latitude, m_edit.longitude,
        [this](std::optional<double> lat, std::optional<double> lon) {
            m_edit.latitude = lat;
            m_edit.longitude = lon;
            if (auto* field = findChild<GpsField*>(QStringLiteral("gpsField")))
                field->setPoint(lat, lon);
        },
        body);
    gps->setObjectName(QStringLiteral("gpsField"));
    column->addWidget(gps);

    // Irrigation and native status.
    QVBoxLayout* irrigation = nullptr;
    m_irrigationBox = columnBox(body, irrigation, spacing::m);
    irrigation->addWidget(new SectionTitle(t.plantsSectionIrrigation(), m_irrigationBox));
    m_irrigation = new IrrigationSection(m_edit.irrigation, m_container, m_irrigationBox);
    irrigation->addWidget(m_irrigation);
    auto* nativeRow = new QHBoxLayout;
    auto* nativeTexts = new QVBoxLayout;
    nativeTexts->setSpacing(0);
    nativeTexts->addWidget(styledLabel(t.plantsNativeSwitch(), TypeRole::bodyLarge, m_irrigationBox));
    m_nativeState = styledLabel({}, TypeRole::bodySmall, m_irrigationBox, activeColorScheme().outline);
    nativeTexts->addWidget(m_nativeState);
    nativeRow->addLayout(nativeTexts, 1);
    m_native = new QCheckBox(m_irrigationBox);
    m_native->setObjectName(QStringLiteral("nativeSwitch"));
    m_native->setChecked(m_edit.isNative == true);
    connect(m_native, &QCheckBox::clicked, this, [this](bool on) {
        m_edit.isNative = on;
        showForm();
    });
    nativeRow->addWidget(m_native);
    irrigation->addLayout(nativeRow);
    column->addWidget(m_irrigationBox);

    // Notes.
    m_notes = new QPlainTextEdit(m_edit.notes, body);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(labelledField(t.plantsNotesLabel(), m_notes, body));
    column->addStretch(1);
    setBody(scroll);
}

void EditPlantScreen::showForm() {
    const auto& t = plantTexts();
    const bool mushroom = m_edit.category == PlantUse::mushroom;
    m_perennialState->setText(m_edit.isPerennial ? t.plantsPerennialOn() : t.plantsPerennialOff());
    m_mushroomBox->setVisible(mushroom);
    m_howBox->setVisible(!mushroom);
    m_dateTitle->setText((mushroom ? t.plantsSectionInoculated() : t.plantsSectionStarted()).toUpper());
    m_dateButton->setText(
        datePrecisionText(mushroom ? m_edit.inoculatedDate : m_edit.startedDate, m_edit.precision));
    m_transplantBox->setVisible(!mushroom && m_edit.method == StartedMethod::transplant);
    m_transplantButton->setText(m_edit.transplantedDate ? DateFormats::yMMMd(*m_edit.transplantedDate)
                                                        : t.plantsSetDate());
    if (mushroom) {
        switch (m_edit.mushroomMethod) {
        case MushroomMethod::log:
            m_quantityLabel->setText(t.plantsQuantityLogs());
            break;
        case MushroomMethod::blockBucket:
            m_quantityLabel->setText(t.plantsQuantityBlocks());
            break;
        case MushroomMethod::bed:
            m_quantityLabel->setText(t.plantsQuantityBeds());
            break;
        }
    } else {
        m_quantityLabel->setText(t.plantsQuantityOptional());
    }
    m_irrigationBox->setVisible(!mushroom);
    m_nativeState->setText(!m_edit.isNative   ? t.plantsNativeUnknown()
                           : *m_edit.isNative ? t.plantsYes()
                                              : t.plantsNo());
}

void EditPlantScreen::pickStartedDate() {
    const bool mushroom = m_edit.category == PlantUse::mushroom;
    QDateTime& target = mushroom ? m_edit.inoculatedDate : m_edit.startedDate;
    QPointer<EditPlantScreen> self(this);
    const auto picked = pickDate(window(), target.date(), kEarliestPlantingDate, latestPickable());
    if (!self || !picked)
        return;
    target = dateOnly(*picked);
    showForm();
}

void EditPlantScreen::pickTransplantedDate() {
    QPointer<EditPlantScreen> self(this);
    const QDate initial = m_edit.transplantedDate ? m_edit.transplantedDate->date() : propertyNow().date();
    const auto picked = pickDate(window(), initial, kEarliestPlantingDate, latestPickable());
    if (!self || !picked)
        return;
    m_edit.transplantedDate = dateOnly(*picked);
    showForm();
}

void EditPlantScreen::save() {
    if (m_saving)
        return;
    m_edit.cropName = m_cropCommon->text();
    m_edit.cropLatin = m_cropLatin->text();
    m_edit.varietyName = m_varietyName->text();
    m_edit.varietyLatin = m_varietyLatin->text();
    m_edit.quantityText = m_quantity->text();
    m_edit.locationText = m_location->text();
    m_edit.substrate = m_substrate->text();
    m_edit.notes = m_notes->toPlainText();
    m_saving = true;
    m_saveButton->setEnabled(false);
    auto done = [this] {
        m_saving = false;
        m_saveButton->setEnabled(true);
    };
    whenAnswered(
        this, m_container.read(faceProvider<PlantsApi>())->saveEdit(m_item, m_edit),
        [this, done](EditOutcome outcome) {
            done();
            const auto& t = plantTexts();
            if (outcome == EditOutcome::emptyCropName) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsCropNameEmpty());
                endSave(false);
                return;
            }
            if (outcome == EditOutcome::negativeQuantity) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsQuantityNegative());
                endSave(false);
                return;
            }
            if (outcome == EditOutcome::notWholeQuantity) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsQuantityNotWhole());
                endSave(false);
                return;
            }
            if (outcome == EditOutcome::emptyVarietyName) {
                showSnackBarNow(SnackBarMessenger::root(), t.plantsVarietyNameEmpty());
                endSave(false);
                return;
            }
            markInputSaved(this);
            endSave(true);
            if (Navigator* n = navigator(); n && n->top() == this)
                n->pop();
        },
        [this, done](const Failure& failure) {
            done();
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(failure));
            endSave(false);
        });
}

} // namespace vd
