#include "shared/suggested_value_picker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

QStringList items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void choose(SuggestedValuePicker& picker, const QString& text) {
    auto* combo = picker.dropdown();
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

struct PickerTest : ::testing::Test {
    SuggestedValuePicker picker{"Leg colour", {"Yellow", "White"}, {"yellow", "  Slate "}, "e.g. Slate"};
    QSignalSpy changed{&picker, &SuggestedValuePicker::changed};
};

TEST_F(PickerTest, OptionsKeepTheFirstFormTrimmedWithoutRepeats) {
    EXPECT_EQ(picker.options(), (QStringList{"Yellow", "White", "Slate"}));
    EXPECT_EQ(items(picker.dropdown()),
              (QStringList{"Not recorded", "Yellow", "White", "Slate", "Add custom…"}));
    EXPECT_EQ(picker.dropdown()->currentText(), "Not recorded");
}

TEST_F(PickerTest, ChoicesSetTheTextAndSayEachOnce) {
    choose(picker, "White");
    EXPECT_EQ(picker.value(), "White");
    choose(picker, "Not recorded");
    EXPECT_EQ(picker.value(), "");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PickerTest, CustomValueBecomesTheLastOptionAndIsSelected) {
    picker.setValue("White");
    choose(picker, "Add custom…");
    EXPECT_TRUE(picker.isCustomMode());
    EXPECT_EQ(picker.value(), "") << "the field starts blank";
    EXPECT_EQ(changed.count(), 1);
    picker.edit()->setFocus();
    QTest::keyClicks(picker.edit(), "Blue");
    EXPECT_EQ(changed.count(), 5) << "one per keystroke";
    picker.findChild<QAbstractButton*>("pickerChooseFromList")->click();
    EXPECT_FALSE(picker.isCustomMode());
    EXPECT_EQ(items(picker.dropdown()).at(4), "Blue");
    EXPECT_EQ(picker.dropdown()->currentText(), "Blue");
}

TEST_F(PickerTest, BackToTheListWithNothingTypedIsNotRecorded) {
    choose(picker, "Add custom…");
    picker.findChild<QAbstractButton*>("pickerChooseFromList")->click();
    EXPECT_EQ(picker.dropdown()->currentText(), "Not recorded");
}

TEST_F(PickerTest, TextEqualButForCaseSelectsThatOptionAndKeepsTheText) {
    picker.setValue(" slate");
    EXPECT_EQ(picker.dropdown()->currentText(), "Slate");
    EXPECT_EQ(picker.value(), " slate");
    EXPECT_EQ(picker.options(), (QStringList{"Yellow", "White", "Slate"}));
}

} // namespace
} // namespace vd
