#pragma once

#include "support/plant_rows.h"
#include "support/screen_window_test.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace vd::test {

// The soil screens in the shown window of ScreenWindowTest.
class SoilScreenTest : public ScreenWindowTest {
protected:
    template <class W = QAbstractButton> static W* find(QWidget* in, const QString& name) {
        auto* w = in->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(QWidget* in, const QString& field, const QString& text) {
        if (auto* e = find<QLineEdit>(in, field))
            e->setText(text);
    }
    // The dialog that is open, by object name: drawn inside the window, or a window of its own.
    static QWidget* openDialog(const QString& name) {
        QWidget* found = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->isVisible() && w->objectName() == name)
                    found = w;
            return found != nullptr;
        });
        return found;
    }
};

} // namespace vd::test
