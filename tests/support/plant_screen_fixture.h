#pragma once

// A real window for plant screens: a root navigator with a home page, the root snack-bar
// messenger, a provider scope on a real database file and English texts.
#include "l10n/localization_scope.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/snack_bar.h"
#include "support/plant_container.h"
#include "support/plant_rows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace vd::test {

// Types the text into a widget key by key, as a person would.
inline void typeInto(QWidget* widget, const QString& text) {
    widget->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A left click at a point of a widget.
inline void clickAt(QWidget* widget, const QPoint& point) {
    const QPointF local(point);
    const QPointF global(widget->mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class PlantScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationScope::install(QStringLiteral("en"));
        window.resize(1280, 800);
        navigator = new Navigator(&window);
        navigator->resize(1280, 800);
        Navigator::setRoot(navigator);
        messenger = new SnackBarMessenger(&window);
        SnackBarMessenger::setRoot(messenger);
        navigator->setRootPage(new Page(QStringLiteral("Home")));
        container = plantContainer(temp.path());
        ProviderContainer::setCurrent(container.get());
        window.show();
    }
    void TearDown() override {
        if (!navigator) // skipped before SetUp ran
            return;
        navigator->popToRoot();
        Navigator::setRoot(nullptr);
        SnackBarMessenger::setRoot(nullptr);
        ProviderContainer::setCurrent(nullptr);
        LocalizationScope::clear();
    }
    GardenDatabase& db() { return temp.db(); }
    void pump() { settle(*container); }
    // For a state that several writes in a row lead to: a busy machine may need more turns.
    template <class F> bool pumpUntil(F done, int timeoutMs = 3000) {
        QDeadlineTimer deadline(timeoutMs);
        for (pump(); !done(); pump())
            if (deadline.hasExpired())
                return false;
        return true;
    }
    template <class T> T* find(const char* name) const {
        return navigator->top()->findChild<T*>(QString::fromLatin1(name));
    }
    QString labelText(const char* name) const {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    QString snack() const { return messenger->current() ? messenger->current()->text() : QString(); }

    TempDatabase temp;
    QWidget window;
    Navigator* navigator = nullptr;
    SnackBarMessenger* messenger = nullptr;
    std::unique_ptr<ProviderContainer> container;
};

} // namespace vd::test
