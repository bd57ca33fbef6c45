#include "shared/count_field.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "support/screenshot_looks.h"

namespace vd {
namespace {

// Whatever is typed key by key, the field shows the count it holds and `edited` says the same
// number; a key that would make it spell another one is refused with its message at the field.
TEST(CountField, HoldsExactlyWhatItShowsOrSaysWhyNot) {
    struct Case {
        int minimum;
        int maximum;
        int start;
        const char* typed;
        const char* shown; // while the field still has the focus
        int held;
        bool refused; // a message under the field
    } cases[] = {
        {0, 99, 0, "2.5", "25", 25, true}, {0, 99, 0, "99999999999", "99", 99, true},
        {0, 50, 9, "99", "9", 9, true},    {0, 99, 0, "-3", "3", 3, true},
        {0, 99, 0, "2,5", "25", 25, true}, {0, 100000, 0, "60", "60", 60, false},
        {1, 20, 4, "12", "12", 12, false},
    };
    QWidget window;
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.minimum) + ".." +
                     std::to_string(c.maximum));
        auto* field = new CountField(c.minimum, c.maximum, &window);
        field->setValue(c.start);
        field->show();
        QSignalSpy edited(field, &CountField::edited);
        QLineEdit* edit = field->editor();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(field->value(), c.held);
        EXPECT_EQ(edit->text(), QString::number(field->value())) << "shown is held";
        if (!edited.isEmpty()) {
            EXPECT_EQ(edited.last().at(0).toInt(), c.held);
        }
        EXPECT_EQ(!field->message().isEmpty(), c.refused) << field->message().toStdString();
        if (const QString folder = test::screenshotFolder();
            !folder.isEmpty() && c.refused && c.maximum == 99)
            field->grab().save(
                QDir(folder).filePath(QStringLiteral("count-field-refused-%1.png").arg(c.typed)));
        if (c.refused) {
            EXPECT_EQ(field->message(),
                      QStringLiteral("Whole numbers from %1 to %2 only.")
                          .arg(QLocale().toString(c.minimum), QLocale().toString(c.maximum)));
        }
        delete field;
    }
}

// Left unfinished (emptied, or below the minimum), the field shows the count it holds again.
TEST(CountField, AnUnfinishedTextIsPutBackWhenTheFieldIsLeft) {
    QWidget window;
    auto* field = new CountField(2, 20, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setValue(7);
    for (const char* typed : {"", "1"}) {
        QLineEdit* edit = field->editor();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->text(), QStringLiteral("7")) << typed;
        EXPECT_EQ(field->value(), 7);
    }
    EXPECT_FALSE(field->message().isEmpty()) << "the 1 below the minimum was put back with a word";
}

} // namespace
} // namespace vd
