/*
 * Collects a new bin's name, method, start day and notes, and passes them to the save callback.
 * tryAccept builds the NewCompostBin, locks Create and waits for the answer: success stores the
 * result and closes, failure shows the reason and unlocks Create. The start day has no field of
 * its own; it lives in m_start, and showStart writes it on the button that opens the picker.
 */
#include "features/compost/new_compost_bin_dialog.h"

#include "data/helpers/property_time_zone.h"
#include "features/compost/compost_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/choice_drop_down.h"
#include "shared/date_picker.h"
#include "shared/dialog_layout.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

namespace {
// The menu follows this order. The constructor preselects by position, so a method added or moved
// in front of index 2 changes the default, which is standardPile.
constexpr CompostMethod kNewBinMethods[] = {CompostMethod::tumbler, CompostMethod::hotPile,
                                            CompostMethod::standardPile, CompostMethod::coldPile,
                                            CompostMethod::vermicompost};
}

NewCompostBinDialog::NewCompostBinDialog(QDate today, Save save, QWidget* parent)
    : InWindowDialog(parent)
    , m_save(std::move(save))
    , m_today(today)
    , m_start(today) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("newCompostBinDialog"));
    auto* layout = messageDialogLayout(this, t.compostNewCompostBin());
    m_name = new OutlinedField(t.compostName(), this);
    m_name->edit()->setObjectName(QStringLiteral("binNameField"));
    m_name->edit()->setText(t.compostBackyardPile());
    m_name->setMaxChars(OutlinedField::kNameMaxChars);
    layout->addWidget(m_name);

    layout->addWidget(
        typeLabel(t.compostMethod(), TypeRole::labelMedium, activeColorScheme().onSurfaceVariant, this));
    m_method = new ChoiceDropDown(this);
    m_method->setObjectName(QStringLiteral("binMethodField"));
    // Each item carries its enum value as data, which tryAccept casts back; the saved method
    // therefore does not depend on the item's position.
    for (const CompostMethod method : kNewBinMethods)
        m_method->addItem(CompostLabels::method(method), int(method));
    m_method->setCurrentIndex(2);
    layout->addWidget(m_method);

    m_startRow = kitButton(ButtonRole::outlined, QString(), this, QStringLiteral("calendar_today"),
                           QStringLiteral("binStartedRow"));
    connect(m_startRow, &QPushButton::clicked, this, &NewCompostBinDialog::pickStart);
    layout->addWidget(m_startRow);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("binNotesField"));
    m_notes->setPlaceholderText(t.compostNotesOptional());
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 2 + spacing::l);
    layout->addWidget(m_notes);

    m_error = typeLabel(QString(), TypeRole::bodySmall, activeColorScheme().error, this);
    m_error->setObjectName(QStringLiteral("binError"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);

    auto* cancel = dialogButton(t.compostCancel(), "text", "binCancel", this);
    m_create = dialogButton(t.compostCreate(), "filled", "binCreate", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, &NewCompostBinDialog::tryAccept);
    layout->addLayout(dialogButtonRow({cancel, m_create}));
    showStart();
}

void NewCompostBinDialog::showStart() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // The label needs only the date; noon stands in because, unlike midnight, it is not skipped
    // where clocks change at the start of a day.
    const QString day = DateFormats::formatIn(AppLocalizations::ofOrTemplate().localeName(),
                                              QDateTime(m_start, QTime(12, 0)), DateFormats::Skeleton::yMMMd);
    m_startRow->setText(t.compostStartedDay(day));
}

void NewCompostBinDialog::setStartDate(QDate day) {
    // Days outside the range are pulled to its nearest end: tomorrow becomes today, and 2000 days
    // ago becomes 1095 days ago.
    m_start = std::clamp(day, earliest(), latest());
    showStart();
}

void NewCompostBinDialog::pickStart() {
    // An empty answer from the picker leaves the start day as it was.
    if (const auto picked = pickDate(this, m_start, earliest(), latest()))
        setStartDate(*picked);
}

void NewCompostBinDialog::tryAccept() {
    const QString name = m_name->edit()->text().trimmed();
    // A blank name is not a bin: the dialog stays as it is.
    if (name.isEmpty())
        return;
    // The disabled button doubles as the busy flag, since tryAccept can also be called directly
    // and not only by a press.
    if (!m_create->isEnabled())
        return;
    const QString notes = m_notes->toPlainText().trimmed();
    const NewCompostBin bin{name, CompostMethod(m_method->currentData().toInt()), dateOnly(m_start),
                            notes.isEmpty() ? std::nullopt : std::optional(notes)};
    // Without a callback there is nothing to wait for, so the dialog closes at once and the caller
    // takes the bin from result().
    if (!m_save) {
        m_result = bin;
        accept();
        return;
    }
    // One save at a time: a second press waits for the first.
    m_create->setEnabled(false);
    m_error->hide();
    // The bin is captured by value because this function may have returned by the time the answer
    // comes. m_result is set only on success, so a failed save leaves result() empty.
    whenAnswered(
        this, m_save(bin),
        [this, bin](const QString&) {
            m_result = bin;
            accept();
        },
        [this](const Failure& failure) {
            m_create->setEnabled(true);
            m_error->setText(writeFailedText(failure));
            m_error->show();
        });
}

} // namespace vd
