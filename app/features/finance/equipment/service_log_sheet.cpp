/*
 * Collects one service event for a machine and writes it through EquipmentApi. The constructor
 * builds the form with the current property time as the default date. save() checks the input,
 * copies it into a NewServiceLog, awaits the write and then either shows the failure or emits
 * finished(true). showServiceLogSheet wraps the form in a bottom sheet, closes it on that signal
 * and turns the dialog result into a bool.
 */
#include "features/finance/equipment/service_log_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/finance/public/equipment_api.h"
#include "features/finance/equipment/equipment_edit_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/plain_text_label.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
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

namespace vd {

ServiceLogSheet::ServiceLogSheet(EquipmentData equipment, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_equipment(std::move(equipment))
    , m_ref(container)
    , m_when(propertyNow()) {
    setObjectName(QStringLiteral("serviceLogSheet"));
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::xl, spacing::s, spacing::xl, spacing::xl);
    column->setSpacing(spacing::m);
    column->addWidget(plainTextLabel(t.equipmentLogServiceTitle(), TypeRole::titleLarge, s.onSurface, this,
                                     QStringLiteral("sheetTitle")));
    m_description = new OutlinedField(t.equipmentWhatWasDone(), this);
    m_description->edit()->setObjectName(QStringLiteral("descriptionField"));
    column->addWidget(m_description);

    m_dateButton = kitButton(ButtonRole::text, {}, this, QStringLiteral("calendar_today"),
                             QStringLiteral("serviceDateButton"));
    // Rewrites the button text from m_when, so it must run after every change of that value. It is
    // called once now and again after a pick.
    const auto showDay = [this] {
        const auto& texts = AppLocalizations::ofOrTemplate();
        m_dateButton->setText(
            texts.equipmentDateButton(texts.equipmentDate(), DateFormats::yMMMd(asPropertyTime(m_when))));
    };
    showDay();
    connect(m_dateButton, &QPushButton::clicked, this, [this, showDay] {
        // Worked out at each click, so a form left open past midnight offers the new day as its
        // latest choice.
        const QDate today = propertyNow().date();
        // A picked day is kept as noon of the property's day.
        if (const auto picked = pickDate(this, asPropertyTime(m_when).date(), QDate(1990, 1, 1), today)) {
            m_when = dateOnly(*picked);
            showDay();
        }
    });
    column->addWidget(m_dateButton, 0, startAlignment());

    m_cost = new OutlinedField(t.equipmentCost(), this);
    m_cost->edit()->setObjectName(QStringLiteral("costField"));
    // Limits typing to digits and points but does not ensure a number: "." passes here, and
    // readPrice later turns it into no cost.
    m_cost->edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_cost->edit()));
    column->addWidget(m_cost);
    m_expense = new QCheckBox(t.equipmentLogExpense(), this);
    m_expense->setObjectName(QStringLiteral("logExpenseBox"));
    column->addWidget(m_expense);
    column->addWidget(plainTextLabel(t.equipmentNotes(), TypeRole::labelLarge, s.onSurfaceVariant, this));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setTabChangesFocus(true);
    // Room for two lines of text plus 16 pixels: with a line spacing of 20 the field is 56 high.
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 2 + 16);
    column->addWidget(m_notes);
    m_message = plainTextLabel({}, TypeRole::bodyMedium, s.error, this, QStringLiteral("sheetMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    m_save = kitButton(ButtonRole::filled, t.equipmentSave(), this, {}, QStringLiteral("saveButton"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
}

// Runs as a coroutine started by the button. All input is copied into the log before the first
// suspension, so edits made during the write do not affect it.
QCoro::Task<> ServiceLogSheet::save() {
    const QString description = m_description->edit()->text().trimmed();
    // A blank description ends the call without a message. The container is needed for the read of
    // the api below, and a disabled button means that a write is already running, so a second call
    // cannot add the event twice.
    if (description.isEmpty() || !m_ref.hasContainer() || !m_save->isEnabled())
        co_return;
    NewServiceLog log;
    log.equipmentId = m_equipment.id;
    log.description = description;
    log.cost = EquipmentEditSheet::readPrice(m_cost->edit()->text());
    log.occurredAt = m_when;
    const QString notes = m_notes->toPlainText().trimmed();
    // Blank notes are stored as absent rather than as an empty string.
    log.notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
    log.propertyId = m_equipment.propertyId;
    log.logAsExpense = m_expense->isChecked();
    // The shared pointer lives in the coroutine frame and keeps the api alive until the write
    // ends, even if the form is destroyed first.
    const std::shared_ptr<const EquipmentApi> equipment = m_ref.read(faceProvider<EquipmentApi>());
    // The form can be deleted while the write is pending. This pointer then becomes null, and no
    // member may be used after the await before it has been tested.
    QPointer<ServiceLogSheet> self(this);
    m_save->setEnabled(false);
    m_message->hide();
    auto adding = equipment->addServiceLog(log);
    const Result<QString> added = co_await adding;
    if (!self)
        co_return;
    // Enabled again on both outcomes, so after a failure the user can retry with everything still
    // in the fields.
    m_save->setEnabled(true);
    if (!added) {
        m_message->setText(writeFailedText(added.failure()));
        m_message->show();
        co_return;
    }
    Q_EMIT finished(true);
}

// Gives true only when the dialog was accepted, which happens through finished(true). Closing the
// sheet in another way gives false.
QCoro::Task<bool> showServiceLogSheet(QWidget* context, EquipmentData equipment,
                                      ProviderContainer* container) {
    auto* content = new ServiceLogSheet(std::move(equipment), container);
    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("serviceLogBottomSheet"));
    // With the sheet as context object, the connection ends when the sheet is destroyed, so the
    // captured pointer is not used afterwards.
    QObject::connect(content, &ServiceLogSheet::finished, sheet,
                     [sheet](bool saved) { saved ? sheet->accept() : sheet->reject(); });
    co_return co_await execAsync(sheet) == QDialog::Accepted;
}

} // namespace vd
