/*
 * Supplies the date, notes and error pieces of the log sheets, so that these look and behave
 * alike. The functions keep no state: a sheet holds the widgets it gets and passes its error label
 * back to show or clear a message. Save failures go through one function, which picks the wording
 * and decides what reaches the crash log.
 */
#include "features/plants/care/log_sheet_parts.h"

#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/property_time_zone.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/date_picker.h"
#include "shared/in_window_dialog.h"
#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vd {

QDate logSheetToday() {
    return Clock::now().date();
}

QString logDateText(const QDate& date) {
    // Noon keeps the moment hours away from midnight, so a small shift in time zone or daylight
    // saving cannot turn 4 March into 3 or 5 March.
    return DateFormats::formatIn(plantTexts().localeName(), QDateTime(date, QTime(12, 0)),
                                 DateFormats::Skeleton::yMMMd);
}

QPushButton* logDateButton(QWidget* parent) {
    auto* button = outlinedButton({}, parent, QStringLiteral("event"));
    button->setObjectName(QStringLiteral("dateButton"));
    return button;
}

std::optional<QDate> pickLogDate(QWidget* parent, const QDate& current) {
    const QDate first(2000, 1, 1);
    // Worked out on each call, so a sheet left open past midnight offers the new day.
    const QDate last = asPropertyTime(propertyNow()).date();
    return pickDate(parent, current, first, last);
}

QPlainTextEdit* logNotesEdit(QWidget* parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* notes = new QPlainTextEdit(parent);
    notes->setObjectName(QStringLiteral("notesField"));
    notes->setPlaceholderText(t.plantsNotesOptional());
    // Follows the font: with a line spacing of 17 the height is 2 × 17 + 18 = 52.
    notes->setFixedHeight(2 * notes->fontMetrics().lineSpacing() + 18);
    // Tab moves on to the next field instead of typing a tab character into the notes.
    notes->setTabChangesFocus(true);
    return notes;
}

QLabel* logErrorLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("sheetError"));
    // Messages can come from a failure, so any markup in them is shown as typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setLabelStyle(label, TypeRole::bodyMedium, activeColorScheme().error);
    label->hide();
    return label;
}

// Empty text both clears and hides the label, so a non-empty text() means an error is showing.
void showLogError(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Climbs from the parent to the nearest dialog and stops there. Null content, or content outside
// such a dialog, does nothing.
void refitSheet(QWidget* content) {
    for (QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* dialog = qobject_cast<InWindowDialog*>(w)) {
            // The dialog places itself anew on a layout request.
            QCoreApplication::postEvent(dialog, new QEvent(QEvent::LayoutRequest));
            return;
        }
}

QString logWriteFailedText() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.plantsCareCouldNotSaveEntry();
}

void showLogSaveFailure(QLabel* label, const Failure& failure, const QString& sheet) {
    // A refusal carries a message fit to show as it is. Other kinds put errorText in the log only,
    // and the user reads the general sentence.
    if (failure.kind == FailureKind::refused) {
        showLogError(label, failure.message);
    } else {
        CrashLog::instance().log(sheet, failure.errorText);
        showLogError(label, logWriteFailedText());
        showSnackBarNow(SnackBarMessenger::root(), logWriteFailedText());
    }
}

} // namespace vd
