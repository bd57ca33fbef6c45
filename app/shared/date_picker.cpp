/*
 * Asks for one day or for a period in a modal dialog built on the stack, and returns the choice by
 * value. Both functions first put the bounds in order, then hold the initial days inside them, run
 * the dialog and read the calendars only after it was accepted. In the period dialog the start
 * calendar drives the end calendar's minimum, which keeps the two days in order without a check at
 * the end.
 */
#include "shared/date_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

std::optional<QDate> pickDate(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("datePicker"));
    dialog.setWindowTitle(AppLocalizations::ofOrTemplate().datePickerTitle());
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::m);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    // Guards against reversed bounds: std::clamp below requires first <= latest. With first on 10
    // May and last on 1 May, latest becomes 10 May and that single day can be picked.
    const QDate latest = std::max(first, last);
    calendar->setMinimumDate(first);
    calendar->setMaximumDate(latest);
    // An invalid initial date compares less than any valid one, so the calendar then opens on
    // first.
    calendar->setSelectedDate(std::clamp(initial, first, latest));
    calendar->setGridVisible(false);
    column->addWidget(calendar);
    // The calendar stops at its bounds without a word: say where they lie once a bound is reached,
    // or when the date it opened on lies beyond them.
    auto* note = new QLabel(t.datePickerDatesRange(DateFormats::yMMMd(QDateTime(first, QTime(12, 0))),
                                                   DateFormats::yMMMd(QDateTime(latest, QTime(12, 0)))),
                            &dialog);
    note->setObjectName(QStringLiteral("dateRangeNote"));
    note->setWordWrap(true);
    note->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(note, activeColorScheme().onSurfaceVariant);
    // Compares whole months, because the calendar reports the page it shows and not a day. With
    // first on 15 March 2020, turning to March 2020 counts as reaching the bound.
    const auto atBound = [first, latest](int year, int month) {
        return (year == first.year() && month == first.month()) ||
               (year == latest.year() && month == latest.month());
    };
    // The validity test matters: an invalid date also compares as earlier than first and would
    // show the note although no date was asked for.
    note->setVisible(initial.isValid() && (initial < first || initial > latest));
    // Paging only ever reveals the note; once shown it stays, even when the user pages back
    // between the bounds.
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, note,
                     [note, atBound](int year, int month) {
                         if (atBound(year, month))
                             note->setVisible(true);
                     });
    column->addWidget(note);
    auto* cancel =
        dialogButton(AppLocalizations::ofOrTemplate().datePickerCancel(), "text", "cancelButton", &dialog);
    auto* ok =
        dialogButton(AppLocalizations::ofOrTemplate().datePickerOk(), "filled", "confirmButton", &dialog);
    column->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // QCalendarWidget emits activated on Enter as well as on a double click, so both accept the
    // day without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still lives, since the calendar is its child and is destroyed with it
    // on return.
    return calendar->selectedDate();
}

std::optional<std::pair<QDate, QDate>> pickDateRange(QWidget* parent, const QDate& initialStart,
                                                     const QDate& initialEnd, const QDate& first,
                                                     const QDate& last) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dateRangePicker"));
    dialog.setWindowTitle(t.dateRangeTitle());
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::m);
    column->setSpacing(spacing::s);
    const QDate latest = std::max(first, last);
    auto* calendars = new QHBoxLayout;
    calendars->setSpacing(spacing::l);
    // Builds one captioned calendar and adds it to the shared row, so the order of the two calls
    // below is the order on screen. Both get the same outer bounds here; the tie between them is
    // added afterwards.
    const auto calendarColumn = [&](const QString& caption, const char* name, const QDate& initial) {
        auto* part = new QVBoxLayout;
        auto* label = new QLabel(caption, &dialog);
        label->setFont(typeFont(TypeRole::labelLarge));
        setLabelColor(label, activeColorScheme().onSurfaceVariant);
        part->addWidget(label);
        auto* calendar = new QCalendarWidget(&dialog);
        calendar->setObjectName(QString::fromLatin1(name));
        calendar->setMinimumDate(first);
        calendar->setMaximumDate(latest);
        calendar->setSelectedDate(std::clamp(initial, first, latest));
        calendar->setGridVisible(false);
        part->addWidget(calendar);
        calendars->addLayout(part);
        return calendar;
    };
    auto* start = calendarColumn(t.dateRangeStart(), "rangeStart", initialStart);
    auto* end = calendarColumn(t.dateRangeEnd(), "rangeEnd", initialEnd);
    // The start calendar's initial selection was made before the connection below existed, so the
    // first minimum has to be set by hand. This also corrects initial days given in the wrong
    // order.
    end->setMinimumDate(start->selectedDate());
    // Raising the minimum past the selected end day moves that day along: with the end on 5 March,
    // choosing 10 March as start makes the end 10 March. Going back to 1 March lowers the minimum
    // but leaves the end on 10 March.
    QObject::connect(start, &QCalendarWidget::selectionChanged, end,
                     [start, end] { end->setMinimumDate(start->selectedDate()); });
    column->addLayout(calendars);
    auto* cancel = dialogButton(t.datePickerCancel(), "text", "cancelButton", &dialog);
    auto* ok = dialogButton(t.datePickerOk(), "filled", "confirmButton", &dialog);
    column->addLayout(dialogButtonRow({cancel, ok}));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // A double click is not wired to accept here, as it would settle the period after only one of
    // its two days.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{start->selectedDate(), end->selectedDate()};
}

} // namespace vd
