/*
 * Collects one harvest of a planting and writes it through the mushrooms service, staying open
 * until the write succeeds. The constructor builds the fields and puts the start date on its
 * button; edits then stay in the widgets, except the date, which is kept in m_date. Saving reads
 * the fields, stops on a refused yield, and otherwise sends the entry with the button off. Success
 * emits saved(), which accepts the surrounding sheet and makes the awaiting opener return true,
 * while failure only shows its reason.
 */
#include "features/plants/care/log_flush_sheet.h"
#include "l10n/app_localizations.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/mushrooms/public/mushrooms_api.h"
#include "features/plants/care/growing_labels.h"
#include "features/plants/care/log_sheet_parts.h"
#include "features/plants/plant_style.h"
#include "shared/answered.h"
#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/surface_role.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

// No yield and a yield of 0 both pass; -0.5 gets the refusal text. The empty string means
// accepted, so callers test isEmpty().
QString LogFlushSheet::rejection(std::optional<double> yield) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (yield && *yield < 0)
        return t.plantsCareYieldCantBelow();
    return {};
}

LogFlushSheet::LogFlushSheet(QString plantingId, ProviderContainer* container, QWidget* parent)
    : QWidget(parent)
    , m_plantingId(std::move(plantingId))
    , m_ref(container)
    , m_date(logSheetToday()) {
    setObjectName(QStringLiteral("logFlushSheet"));
    setOutlinedFields(this);
    buildUi();
    // Has to follow buildUi(), because setDate() writes to m_dateButton, which is null until then.
    // m_date already holds this day; the call gives the button its first text.
    setDate(m_date);
}

void LogFlushSheet::buildUi() {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(styledLabel(t.plantsCareLogHarvest(), TypeRole::titleLarge, this));

    m_dateButton = logDateButton(this);
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        // A picker closed without a choice yields nothing, and the date stays as it was.
        if (const auto picked = pickLogDate(window(), m_date))
            setDate(*picked);
    });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateButton);
    dateRow->addStretch(1);
    column->addLayout(dateRow);

    auto* yieldRow = new QHBoxLayout;
    yieldRow->setSpacing(spacing::m);
    m_yield = new OutlinedField(t.plantsCareYieldOptional(), this);
    m_yield->setHint(t.plantsCareYieldHint());
    m_yield->edit()->setObjectName(QStringLiteral("yieldField"));
    m_yield->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Typing removes an old refusal, which no longer describes the field. The lambda uses m_error,
    // created further down; it runs only on a text change, and none happens before then.
    connect(m_yield->edit(), &QLineEdit::textChanged, this, [this] {
        if (!m_error->text().isEmpty())
            showLogError(m_error, {});
    });
    yieldRow->addWidget(m_yield, 1);
    m_unitCombo = new ChoiceDropDown(this);
    m_unitCombo->setObjectName(QStringLiteral("yieldUnitCombo"));
    for (const auto unit : {MushroomYieldUnit::grams, MushroomYieldUnit::ounces, MushroomYieldUnit::pounds})
        m_unitCombo->addItem(mushroomYieldUnitLabel(unit), enumIndex(unit));
    // Looked up by the stored enum value, not by position, so reordering the units above keeps
    // ounces as the starting choice.
    m_unitCombo->setCurrentIndex(m_unitCombo->findData(enumIndex(MushroomYieldUnit::ounces)));
    yieldRow->addWidget(m_unitCombo, 0, Qt::AlignBottom);
    column->addLayout(yieldRow);

    m_notes = logNotesEdit(this);
    column->addWidget(m_notes);
    m_error = logErrorLabel(this);
    column->addWidget(m_error);
    m_save = filledButton(t.plantsCareSaveHarvest(), this);
    m_save->setObjectName(QStringLiteral("saveHarvestButton"));
    connect(m_save, &QPushButton::clicked, this, &LogFlushSheet::save);
    column->addWidget(m_save);
}

void LogFlushSheet::setDate(const QDate& date) {
    m_date = date;
    m_dateButton->setText(logDateText(date));
}

void LogFlushSheet::save() {
    // Off while the harvest is written: one press, one entry.
    if (!m_save->isEnabled())
        return;
    const auto yield = DecimalText::parse(m_yield->edit()->text());
    if (const QString why = rejection(yield); !why.isEmpty()) {
        showLogError(m_error, why);
        return;
    }
    // Built afresh from the widgets on each press, so a retry after a failure sends what the
    // fields hold then.
    MushroomFlushEntry flush;
    flush.plantingId = m_plantingId;
    flush.harvestedDate = dateOnly(m_date);
    flush.yieldAmount = yield;
    // The unit goes along only with an amount; without one, yieldUnit keeps the entry's own
    // default. The test is for presence, not for non-zero, so a yield of 0 still carries its unit.
    if (yield)
        flush.yieldUnit = static_cast<MushroomYieldUnit>(m_unitCombo->currentData().toInt());
    flush.notes = m_notes->toPlainText();
    // Turned off before the write starts, so the check at the top stops a second save. Each of the
    // two answers below must turn it on again, or the sheet could not save any more.
    m_save->setEnabled(false);
    whenAnswered(
        this, m_ref.read(faceProvider<MushroomsApi>())->logFlush(flush),
        [this] {
            m_save->setEnabled(true);
            Q_EMIT saved();
        },
        [this](const Failure& failure) {
            m_save->setEnabled(true);
            showLogSaveFailure(m_error, failure, QStringLiteral("log harvest sheet"));
        });
}

QCoro::Task<bool> openLogFlushSheet(QWidget* context, ProviderContainer* container, QString plantingId) {
    auto* content = new LogFlushSheet(std::move(plantingId), container);
    auto* sheet = new BottomSheet(content, context);
    sheet->setObjectName(QStringLiteral("logFlushBottomSheet"));
    // This connection is what closes the sheet after a successful write; the content itself knows
    // nothing of the dialog around it.
    QObject::connect(content, &LogFlushSheet::saved, sheet, &QDialog::accept);
    const int code = co_await execAsync(sheet);
    // Any way of closing other than accept, such as dismissing the sheet, gives false.
    co_return code == QDialog::Accepted;
}

} // namespace vd
