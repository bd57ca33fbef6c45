#pragma once

// Input a page (or a sheet's form) holds that is not stored yet (a half-filled form). Before the
// page is left with Back, the sheet is dismissed or the window closes, the person is asked "Save
// your changes?" (Save / Discard / Keep editing), as desktop programs do:
//   trackUnsavedInput(this, [this]() -> QCoro::Task<bool> { co_return co_await saveNow(); });
// Any edit a person makes in the form's fields marks it; a save that succeeds, or
// markInputSaved, clears it. A form whose fields come and go marks itself with markInputUnsaved.

#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

class QWidget;

namespace vd {

// Stores what the page holds; true once stored (the page may then go).
using SaveUnsaved = std::function<QCoro::Task<bool>()>;

// Watches the form's text fields, drop-downs, spin boxes and tick boxes (those there now).
void trackUnsavedInput(QWidget* form, SaveUnsaved save);
bool hasUnsavedInput(const QWidget* form);
void markInputSaved(QWidget* form);
void markInputUnsaved(QWidget* form);

// Asks when the form has unsaved input; true when it may go (saved, discarded, or nothing to ask).
QCoro::Task<bool> mayLeave(QWidget* form);

// Calls `leave` (a pop, a sheet's close) once mayLeave allowed it; not at all after Keep editing.
void leaveIfAllowed(QWidget* form, std::function<void()> leave);

// The tracked forms under `root` (pages, and the sheets open over them) with unsaved input.
std::vector<QWidget*> formsWithUnsavedInput(QWidget* root);

// A close of `window` first asks about each form in it with unsaved input; Keep editing, or a
// save that failed, keeps the window open.
void askBeforeClosing(QWidget* window);

} // namespace vd
