/*
 * Runs the form for one machine, used both to add a new one and to change an existing one; whether
 * m_existing is set decides which. Text stays in its fields until saving, while category, status,
 * dates and location live in members that the pickers write and the show methods draw. save
 * gathers both into a NewEquipment or an EquipmentUpdate, waits for the service, and emits
 * finished only after a successful write. showEquipmentEditSheet puts the form in a bottom sheet
 * and turns the way it closed into true or false.
 */
#include "features/finance/equipment/equipment_edit_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/finance/public/equipment_api.h"
#include "data/services/properties/public/property_naming.h"
#include "features/finance/equipment/equipment_labels.h"
#include "features/finance/equipment/equipment_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace vd {

namespace {
// One order for both directions: the menu lists the categories in this order, a chosen index is
// looked up here, and showCategory searches here for the index. Index 3 is generator, for example.
// The service gets the enum value, so reordering moves only the menu items.
constexpr EquipmentCategory kEquipmentCategories[] = {
    EquipmentCategory::tractor,   EquipmentCategory::extractor, EquipmentCategory::milker,
    EquipmentCategory::generator, EquipmentCategory::incubator, EquipmentCategory::irrigationPump,
    EquipmentCategory::tiller,    EquipmentCategory::other,
};

// Optional text is sent as none and not as an empty string: " X200 " gives "X200", and three
// spaces give none.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QLabel* equipmentCaption(const QString& text, QWidget* parent) {
    return plainTextLabel(text, TypeRole::labelLarge, activeColorScheme().onSurfaceVariant, parent);
}

OutlinedField* equipmentField(const QString& label, const QString& name, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(name);
    return field;
}
} // namespace

QString EquipmentEditSheet::priceText(const std::optional<double>& price) {
    if (!price)
        return {};
    // Fifteen significant digits hide the noise of binary fractions: 0.1 reads "0.1", where
    // seventeen digits would give 0.10000000000000001. The g format also drops trailing zeros, so
    // 1250.50 reads "1250.5".
    return QString::number(*price, 'g', 15);
}

std::optional<double> EquipmentEditSheet::readPrice(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

EquipmentEditSheet::EquipmentEditSheet(std::optional<EquipmentData> existing, ProviderContainer* container,
                                       QWidget* parent)
    : QWidget(parent)
    , m_existing(std::move(existing))
    , m_ref(container) {
    setObjectName(QStringLiteral("equipmentEditSheet"));
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    const bool editing = m_existing.has_value();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    column->addWidget(plainTextLabel(editing ? t.equipmentEdit() : t.equipmentAdd(), TypeRole::titleLarge,
                                     s.onSurface, this, QStringLiteral("sheetTitle")));

    m_name = equipmentField(t.equipmentName(), QStringLiteral("nameField"), this);
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    column->addWidget(m_name);

    column->addWidget(equipmentCaption(t.equipmentCategory(), this));
    m_categoryBox = new ChoiceDropDown(this);
    m_categoryBox->setObjectName(QStringLiteral("categoryChoice"));
    for (const EquipmentCategory category : kEquipmentCategories)
        m_categoryBox->addItem(Icons::icon(equipmentCategoryIcon(category), 20, s.onSurfaceVariant),
                               equipmentCategoryLabel(category));
    connect(m_categoryBox, &ChoiceDropDown::chosen, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(std::size(kEquipmentCategories)))
            return;
        m_category = kEquipmentCategories[index];
        showCategory();
    });
    column->addWidget(m_categoryBox);

    // Holds the free-text kind and the chips of earlier kinds, so that showCategory can show or
    // hide them together.
    m_customBox = new QWidget(this);
    auto* customColumn = new QVBoxLayout(m_customBox);
    customColumn->setContentsMargins(0, 0, 0, 0);
    m_custom = equipmentField(t.equipmentWhatKind(), QStringLiteral("customCategoryField"), m_customBox);
    m_custom->setHint(t.equipmentWhatKindHint());
    customColumn->addWidget(m_custom);
    m_labelsBox = new QWidget(m_customBox);
    auto* labelsColumn = new QVBoxLayout(m_labelsBox);
    labelsColumn->setContentsMargins(0, 0, 0, 0);
    labelsColumn->addWidget(
        plainTextLabel(t.equipmentPreviouslyUsed(), TypeRole::bodySmall, s.outline, m_labelsBox));
    auto* chips = new QWidget(m_labelsBox);
    m_labels = new FlowLayout(chips);
    labelsColumn->addWidget(chips);
    m_labelsBox->hide();
    customColumn->addWidget(m_labelsBox);
    column->addWidget(m_customBox);

    // Only an existing machine offers a status; for a new one the choice is not built and save
    // sends no status.
    if (editing) {
        column->addWidget(equipmentCaption(t.equipmentStatus(), this));
        m_statusChoice =
            new SegmentedButton({{t.equipmentStatusActive(), {}, QStringLiteral("statusActive")},
                                 {t.equipmentStatusRetired(), {}, QStringLiteral("statusRetired")},
                                 {t.equipmentStatusSold(), {}, QStringLiteral("statusSold")}},
                                this);
        // Index 1 is retired, 2 is sold and anything else active; setCurrent further down uses the
        // same mapping in reverse.
        connect(m_statusChoice, &SegmentedButton::chosen, this, [this](int index) {
            m_status = index == 1   ? EquipmentStatus::retired
                       : index == 2 ? EquipmentStatus::sold
                                    : EquipmentStatus::active;
        });
        column->addWidget(m_statusChoice, 0, startAlignment());
    }

    m_placeBox = new QWidget(this);
    auto* placeColumn = new QVBoxLayout(m_placeBox);
    placeColumn->setContentsMargins(0, 0, 0, 0);
    placeColumn->addWidget(equipmentCaption(t.equipmentLocation(), m_placeBox));
    m_placeChoice = new ChoiceDropDown(m_placeBox);
    m_placeChoice->setObjectName(QStringLiteral("locationChoice"));
    placeColumn->addWidget(m_placeChoice);
    // The items are the places in order, then one shared entry. With two places, index 1 is the
    // second place and index 2 the shared entry, which has no place id. m_locationChosen tells a
    // picked shared entry from no pick at all, since m_location is empty in both cases.
    connect(m_placeChoice, &ChoiceDropDown::chosen, this, [this](int index) {
        m_locationChosen = true;
        m_location = index >= 0 && index < static_cast<int>(m_places.size())
                         ? std::optional<QString>(m_places[std::size_t(index)].id)
                         : std::nullopt;
    });
    m_placeBox->hide();
    column->addWidget(m_placeBox);

    m_manufacturer = equipmentField(t.equipmentManufacturer(), QStringLiteral("manufacturerField"), this);
    m_model = equipmentField(t.equipmentModel(), QStringLiteral("modelField"), this);
    m_serial = equipmentField(t.equipmentSerialNumber(), QStringLiteral("serialField"), this);
    for (OutlinedField* field : {m_manufacturer, m_model, m_serial})
        column->addWidget(field);

    m_purchaseButton = kitButton(ButtonRole::text, {}, this, QStringLiteral("calendar_today"),
                                 QStringLiteral("purchaseDateButton"));
    // The picker opens on the stored day as the property's calendar has it, or on today, and
    // offers no day later than today.
    connect(m_purchaseButton, &QPushButton::clicked, this, [this] {
        const QDate today = propertyNow().date();
        const QDate start = m_purchaseDate ? asPropertyTime(*m_purchaseDate).date() : today;
        // A picked day is kept as noon of the property's day: one calendar date in any zone.
        if (const auto picked = pickDate(this, start, QDate(1990, 1, 1), today)) {
            m_purchaseDate = dateOnly(*picked);
            showDates();
        }
    });
    column->addWidget(m_purchaseButton, 0, startAlignment());

    m_price = equipmentField(t.equipmentPurchasePrice(), QStringLiteral("priceField"), this);
    // Limits typing to digits and points, so no minus sign and no comma; it does not make the text
    // a number, which readPrice decides on saving.
    m_price->edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_price->edit()));
    m_price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_price);
    // Logging the price as an expense is offered only when adding; save sets no such flag on an
    // update.
    if (!editing) {
        m_expense = new QCheckBox(t.equipmentLogExpense(), this);
        m_expense->setObjectName(QStringLiteral("logExpenseBox"));
        column->addWidget(m_expense);
    }

    m_warrantyButton = kitButton(ButtonRole::text, {}, this, QStringLiteral("calendar_today"),
                                 QStringLiteral("warrantyButton"));
    // Unlike a purchase, a warranty may end in the future, so the range runs past today.
    connect(m_warrantyButton, &QPushButton::clicked, this, [this] {
        const QDate today = propertyNow().date();
        const QDate start = m_warranty ? asPropertyTime(*m_warranty).date() : today;
        if (const auto picked = pickDate(this, start, QDate(1990, 1, 1), QDate(2100, 1, 1))) {
            m_warranty = dateOnly(*picked);
            showDates();
        }
    });
    column->addWidget(m_warrantyButton, 0, startAlignment());

    column->addWidget(equipmentCaption(t.equipmentNotes(), this));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setTabChangesFocus(true);
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 2 + 16);
    column->addWidget(m_notes);

    m_message = plainTextLabel({}, TypeRole::bodyMedium, s.error, this, QStringLiteral("sheetMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    m_save = kitButton(ButtonRole::filled, t.equipmentSave(), this, {}, QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);

    // Comes before the show calls and the listeners, which draw from these members. The location
    // counts as chosen even when the record has none, so showPlaces selects the shared entry for
    // it.
    if (m_existing) {
        const EquipmentData& e = *m_existing;
        m_name->edit()->setText(e.name);
        m_manufacturer->edit()->setText(e.manufacturer.value_or(QString()));
        m_model->edit()->setText(e.model.value_or(QString()));
        m_serial->edit()->setText(e.serialNumber.value_or(QString()));
        m_notes->setPlainText(e.notes.value_or(QString()));
        m_custom->edit()->setText(e.customCategoryLabel.value_or(QString()));
        m_price->edit()->setText(priceText(e.purchasePrice));
        m_category = e.category;
        m_status = e.status;
        m_purchaseDate = e.purchaseDate;
        m_warranty = e.warrantyExpiresAt;
        m_location = e.propertyId;
        m_locationChosen = true;
        m_statusChoice->setCurrent(e.status == EquipmentStatus::retired ? 1
                                   : e.status == EquipmentStatus::sold  ? 2
                                                                        : 0);
    }
    showCategory();
    showDates();
    // Each new list of places rebuilds the menu; an answer without a value counts as an empty
    // list, which hides the box.
    m_ref.listen(activePropertiesProvider, [this](const AsyncValue<std::vector<Property>>& v) {
        m_places = v.hasValue() ? v.value() : std::vector<Property>{};
        showPlaces();
    });
    m_ref.listen(equipmentCustomCategoryLabelsProvider, [this](const AsyncValue<QStringList>& v) {
        showLabels(v.hasValue() ? v.value() : QStringList{});
    });
}

// Draws m_category: selects its menu item and shows the free-text box only for the category other.
// The hidden text is kept, so switching away and back does not lose it.
void EquipmentEditSheet::showCategory() {
    const auto* at = std::find(std::begin(kEquipmentCategories), std::end(kEquipmentCategories), m_category);
    m_categoryBox->setCurrentIndex(static_cast<int>(at - std::begin(kEquipmentCategories)));
    m_customBox->setVisible(m_category == EquipmentCategory::other);
}

// Rebuilds the menu from m_places and finds the selection again by id, so a reordered list keeps
// the right one. The box appears from two places on; with fewer there is little to choose between.
void EquipmentEditSheet::showPlaces() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_placeBox->setVisible(m_places.size() >= 2);
    m_placeChoice->clear();
    int current = -1;
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        m_placeChoice->addItem(propertyDisplayName(m_places[i], m_places));
        if (m_locationChosen && m_location == m_places[i].id)
            current = static_cast<int>(i);
    }
    m_placeChoice->addItem(Icons::icon(QStringLiteral("group"), 20, activeColorScheme().onSurfaceVariant),
                           t.equipmentShared());
    // The shared entry was added last, so its index is the count less one.
    if (m_locationChosen && !m_location)
        current = m_placeChoice->count() - 1;
    // A location no longer active shows no choice and is kept as it is.
    m_placeChoice->setCurrentIndex(current);
}

// Replaces all chips with one for each label. A press copies the label into the free-text field,
// overwriting what is there; the label is captured by value because the list passed in need not
// outlive this call.
void EquipmentEditSheet::showLabels(const QStringList& labels) {
    while (QLayoutItem* item = m_labels->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const QString& label : labels) {
        QPushButton* chip = kitButton(ButtonRole::outlined, label, m_labels->parentWidget(), {},
                                      QStringLiteral("customLabelChip"));
        setCompact(chip);
        connect(chip, &QPushButton::clicked, this, [this, label] { m_custom->edit()->setText(label); });
        m_labels->addWidget(chip);
    }
    m_labelsBox->setVisible(!labels.isEmpty());
}

// Each button shows its bare caption until a date is set, then the caption with the day in the
// property's zone.
void EquipmentEditSheet::showDates() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_purchaseButton->setText(m_purchaseDate
                                  ? t.equipmentDateButton(t.equipmentPurchaseDate(),
                                                          DateFormats::yMMMd(asPropertyTime(*m_purchaseDate)))
                                  : t.equipmentPurchaseDate());
    m_warrantyButton->setText(m_warranty
                                  ? t.equipmentDateButton(t.equipmentWarrantyExpires(),
                                                          DateFormats::yMMMd(asPropertyTime(*m_warranty)))
                                  : t.equipmentWarrantyExpires());
}

// Reads the form, writes it and reports the outcome. A blank name, a missing container or a save
// under way ends it at once without a message. All input is read before the first co_await,
// because the sheet can be destroyed while it waits.
QCoro::Task<> EquipmentEditSheet::save() {
    const QString name = m_name->edit()->text().trimmed();
    if (name.isEmpty() || !m_ref.hasContainer() || !m_save->isEnabled())
        co_return;
    const std::optional<double> price = readPrice(m_price->edit()->text());
    // The free-text kind counts only with the category other; text left from an earlier choice is
    // not sent.
    const std::optional<QString> custom =
        m_category == EquipmentCategory::other ? trimmedOrNone(m_custom->edit()->text()) : std::nullopt;
    const std::shared_ptr<const EquipmentApi> equipment = m_ref.read(faceProvider<EquipmentApi>());
    QPointer<EquipmentEditSheet> self(this);
    // The disabled button marks a save under way, which the guard at the top tests.
    m_save->setEnabled(false);
    m_message->hide();
    // Starts as a success and changes only with the service's answer, so one ending below handles
    // both adding and updating.
    Result<void> written;
    if (!m_existing) {
        NewEquipment in;
        in.name = name;
        in.category = m_category;
        in.customCategoryLabel = custom;
        in.manufacturer = trimmedOrNone(m_manufacturer->edit()->text());
        in.model = trimmedOrNone(m_model->edit()->text());
        in.serialNumber = trimmedOrNone(m_serial->edit()->text());
        in.purchaseDate = m_purchaseDate;
        in.purchasePrice = price;
        in.warrantyExpiresAt = m_warranty;
        in.propertyId = m_locationChosen ? m_location : std::nullopt;
        in.notes = trimmedOrNone(m_notes->toPlainText());
        in.logAsExpense = m_expense && m_expense->isChecked();
        auto adding = equipment->add(in);
        const Result<QString> added = co_await adding;
        if (!added)
            written = Result<void>(added.failure());
    } else {
        EquipmentUpdate up;
        up.name = name;
        up.category = m_category;
        up.customCategoryLabel = custom;
        up.manufacturer = trimmedOrNone(m_manufacturer->edit()->text());
        up.model = trimmedOrNone(m_model->edit()->text());
        up.serialNumber = trimmedOrNone(m_serial->edit()->text());
        up.purchaseDate = m_purchaseDate;
        up.purchasePrice = price;
        up.warrantyExpiresAt = m_warranty;
        up.status = m_status;
        // Sent even if the menu was not touched, so a location that is no longer active stays with
        // the machine.
        up.propertyId = m_location;
        up.notes = trimmedOrNone(m_notes->toPlainText());
        auto updating = equipment->update(m_existing->id, up);
        written = co_await updating;
    }
    // The sheet may be gone after the wait, and the lines below use its members, so this test has
    // to come first.
    if (!self)
        co_return;
    m_save->setEnabled(true);
    if (!written) {
        m_message->setText(writeFailedText(written.failure()));
        m_message->show();
        co_return;
    }
    // Last step, since the connected handler closes the sheet; a failed save returns earlier and
    // keeps the form open with its input.
    Q_EMIT finished(true);
}

// Answers true when finished(true) has accepted the sheet; a rejected sheet gives false.
QCoro::Task<bool> showEquipmentEditSheet(QWidget* context, std::optional<EquipmentData> existing,
                                         ProviderContainer* container) {
    auto* content = new EquipmentEditSheet(std::move(existing), container);
    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("equipmentEditBottomSheet"));
    QObject::connect(content, &EquipmentEditSheet::finished, sheet,
                     [sheet](bool saved) { saved ? sheet->accept() : sheet->reject(); });
    // co_await binds tighter than ==, so the dialog code it yields is compared, not the task.
    co_return co_await execAsync(sheet) == QDialog::Accepted;
}

} // namespace vd
