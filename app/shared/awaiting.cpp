#include "shared/awaiting.h"

#include "shared/navigator.h"
#include "shared/page.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <coroutine>
#include <memory>

namespace vd {

namespace {

// Resumes the coroutine on the next event-loop turn: never from inside a destructor or a signal.
void resumeLater(std::coroutine_handle<> handle) {
    QTimer::singleShot(0, qApp, [handle] { handle.resume(); });
}

struct DestroyedAwaiter {
    QPointer<QObject> object;
    bool await_ready() const noexcept { return object.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        QObject::connect(object.data(), &QObject::destroyed, [handle] { resumeLater(handle); });
    }
    void await_resume() const noexcept {}
};

struct DialogAwaiter {
    QPointer<QDialog> dialog;
    std::shared_ptr<int> result = std::make_shared<int>(QDialog::Rejected);
    bool await_ready() const noexcept { return dialog.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        // One of the two connections fires; the flag keeps the coroutine from resuming twice.
        auto resumed = std::make_shared<bool>(false);
        auto once = [handle, resumed] {
            if (*resumed)
                return;
            *resumed = true;
            resumeLater(handle);
        };
        QObject::connect(dialog.data(), &QDialog::finished, [result = result, once](int code) {
            *result = code;
            once();
        });
        QObject::connect(dialog.data(), &QObject::destroyed, once);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
    }
    int await_resume() const noexcept { return *result; }
};

Navigator* navigatorFor(QWidget* context) {
    if (Navigator* root = Navigator::root())
        return root;
    for (QWidget* w = context; w; w = w->parentWidget())
        if (auto* navigator = qobject_cast<Navigator*>(w))
            return navigator;
    return nullptr;
}

} // namespace

// The awaiters are named: GCC 12 destroys a temporary awaiter of a co_await twice.
QCoro::Task<> untilDestroyed(QObject* object) {
    DestroyedAwaiter awaiter{object};
    co_await awaiter;
}

QCoro::Task<int> execAsync(QDialog* dialog) {
    QPointer<QDialog> guard(dialog);
    DialogAwaiter awaiter{dialog};
    const int result = co_await awaiter;
    if (guard)
        guard->deleteLater();
    co_return result;
}

void pushFullScreen(QWidget* context, Page* page) {
    if (Navigator* navigator = navigatorFor(context)) {
        navigator->push(page);
        return;
    }
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(context ? context->window()->size() : QSize(900, 700));
    page->show();
}

void closePage(Page* page) {
    if (!page)
        return;
    if (Navigator* navigator = page->navigator()) {
        if (navigator->top() == page)
            navigator->pop();
        return;
    }
    page->close();
}

QCoro::Task<> pushAndWait(QWidget* context, Page* page) {
    QPointer<Page> guard(page);
    pushFullScreen(context, page);
    co_await untilDestroyed(guard.data());
}

} // namespace vd
