#include "shared/catalogue/dedupe_dialogs.h"

#include "support/modal_sequence.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::ModalSequence;

// What the dialog showed: its title, its message and its two buttons' texts, "|"-joined.
QString shown(QWidget* modal) {
    QStringList parts{modal->windowTitle(),
                      modal->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text()};
    for (const char* name : {"addNewButton", "useExistingButton"})
        parts << modal->findChild<QAbstractButton*>(QString::fromLatin1(name))->text();
    return parts.join(u'|');
}

TEST(DedupeDialogsTest, AskTheSameQuestionForCropsAndVarietiesAndAnswerEachWay) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    Crop tomato;
    tomato.id = QStringLiteral("tomato");
    tomato.name = QStringLiteral("Tomato");
    Variety roma;
    roma.id = QStringLiteral("roma");
    roma.name = QStringLiteral("Roma");

    QString text;
    auto record = [&text](QWidget* modal) { text = shown(modal); };
    struct Case {
        bool crop;
        ModalSequence::Step answer;
        std::optional<bool> expected;
        const char* text;
    };
    const Case cases[] = {
        {true, ModalSequence::click("useExistingButton"), true,
         "Already in the catalog?|This looks like it might be the same crop as \"Tomato\", already in the "
         "catalog.|Add \"Tomatoe\" as "
         "a new crop|Use \"Tomato\""},
        {true, ModalSequence::click("addNewButton"), false, nullptr},
        {true, ModalSequence::reject(), std::nullopt, nullptr},
        {false, ModalSequence::click("useExistingButton"), true,
         "Already in the catalog?|This looks like it might be the same variety as \"Roma\", already in your "
         "list for this crop.|Add "
         "\"Romma\" as a new variety|Use \"Roma\""},
        {false, ModalSequence::reject(), std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        text.clear();
        ModalSequence steps({[&](QWidget* modal) {
            record(modal);
            c.answer(modal);
        }});
        const std::optional<bool> got = c.crop
                                            ? askCropDuplicate(&window, QStringLiteral(" Tomatoe "), tomato)
                                            : askVarietyDuplicate(&window, QStringLiteral("Romma"), roma);
        EXPECT_EQ(got, c.expected) << c.crop;
        EXPECT_TRUE(steps.finished());
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        }
    }
}

} // namespace
} // namespace vd
