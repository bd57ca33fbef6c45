#pragma once

#include <QDate>
#include <QString>
#include <exception>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vd {

struct Failure;

// Pieces the solution and harvest log sheets share.

// The day a new entry starts on: the device's today.
QDate logSheetToday();
// The date button's text: the date in the interface language's short form ("Mar 4, 2025").
QString logDateText(const QDate& date);
// The outlined date button ("dateButton") with its event icon.
QPushButton* logDateButton(QWidget* parent);
// The picker between 1 January 2000 and the property's today; the picked day or nothing.
std::optional<QDate> pickLogDate(QWidget* parent, const QDate& current);
// The two-line "Notes (optional)" field ("notesField").
QPlainTextEdit* logNotesEdit(QWidget* parent);
// The sheet's error line ("sheetError"), hidden while empty.
QLabel* logErrorLabel(QWidget* parent);
void showLogError(QLabel* label, const QString& text);
// After a field appeared or went, lets the sheet around `content` take its new height.
void refitSheet(QWidget* content);
// What a failed write says, in the sheet and in a snack bar.
QString logWriteFailedText();
// A failed save of `sheet`'s entry: a refused value is said in `label`; anything else is logged
// under `sheet` and said in `label` and in a snack bar.
void showLogSaveFailure(QLabel* label, const Failure& failure, const QString& sheet);

} // namespace vd
