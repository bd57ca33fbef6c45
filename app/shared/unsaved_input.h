#pragma once

// Input a page holds that is not stored yet (a half-filled form). Before the page is left with
// Back or the window closes, the person is asked "Save your changes?" (Save / Discard / Keep
// editing), as desktop programs do:
//   trackUnsavedInput(this, [this]() -> QCoro::Task<bool> { co_return co_await saveNow(); });
// Any edit a person makes in the page's fields marks it; a save that succeeds, or
// markInputSaved, clears it.

#include <QCoro/QCoroTask>
#include <functional>
#include <vector>

class QWidget;

namespace vd {

class Page;

// Stores what the page holds; true once stored (the page may then go).
using SaveUnsaved = std::function<QCoro::Task<bool>()>;

// Watches the page's text fields, drop-downs, spin boxes and tick boxes (those there now).
void trackUnsavedInput(Page* page, SaveUnsaved save);
bool hasUnsavedInput(const Page* page);
void markInputSaved(Page* page);
void markInputUnsaved(Page* page);

// Asks when the page has unsaved input; true when it may go (saved, discarded, or nothing to ask).
QCoro::Task<bool> mayLeave(Page* page);

// Calls `leave` (a pop) once mayLeave allowed it; not at all after Keep editing.
void leaveIfAllowed(Page* page, std::function<void()> leave);

// The pages under `root` with unsaved input.
std::vector<Page*> pagesWithUnsavedInput(QWidget* root);

// A close of `window` first asks about each page in it with unsaved input; Keep editing, or a
// save that failed, keeps the window open.
void askBeforeClosing(QWidget* window);

} // namespace vd
