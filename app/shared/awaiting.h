#pragma once

// Waiting in UI coroutines for what the user does in a page or dialog. Unlike awaiting a signal
// directly, these also resume when the widget is destroyed before it answers, so a coroutine
// never hangs on a page that went away. After every co_await the caller checks that its own view
// still lives (a QPointer), the "mounted" check.

#include <QCoro/QCoroTask>
#include <QPointer>

class QDialog;
class QObject;
class QWidget;

namespace vd {

class Page;

// Resumes once `object` is destroyed (at once when it already is), on a later event-loop turn.
QCoro::Task<> untilDestroyed(QObject* object);

// Shows the dialog window-modal and resumes with its result code when it finishes; QDialog::
// Rejected when it is destroyed first. The dialog is deleted afterwards (later, when still alive).
QCoro::Task<int> execAsync(QDialog* dialog);

// Pushes the page as a full-screen page of the application (the root navigator, else the
// navigator that holds `context`) and resumes once it is closed. Without a navigator the page is
// shown as a window of its own.
QCoro::Task<> pushAndWait(QWidget* context, Page* page);
// The same without waiting.
void pushFullScreen(QWidget* context, Page* page);
// Closes a page opened by pushFullScreen: pops it from its navigator, or closes its window.
void closePage(Page* page);

} // namespace vd
