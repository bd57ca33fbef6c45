#include "shared/api_keys/api_key_coaching.h"
#include "shared/api_keys/needs_key_sheet.h"

#include "support/fake_plugins.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

class NeedsKeySheetTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    // The keyring calls need no database.
    NeedsKeySheet sheet{ApiProvider::groq, *apiProviderInfo(ApiProvider::groq),
                        std::make_shared<ApiKeysApi>(nullptr)};
    int writes() {
        return static_cast<int>(platform.secrets->asked.filter(QStringLiteral("write apikey.groq")).size());
    }
};

TEST_F(NeedsKeySheetTest, ShowsThePurposeAndTheCoaching) {
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("keySheetTitle"))->text(),
              QStringLiteral("The AI garden assistant"));
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("keySheetExplanation"))
                    ->text()
                    .startsWith(QStringLiteral("This uses Groq, which")));
    EXPECT_EQ(sheet.findChildren<QLabel*>(QStringLiteral("coachingStep")).front()->text(),
              QStringLiteral("1. Sign up at console.groq.com"));
    EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("coachingSignup"))->text(),
              QStringLiteral("Get a key · console.groq.com"));
    EXPECT_EQ(sheet.keyField()->echoMode(), QLineEdit::Password);
}

TEST_F(NeedsKeySheetTest, BlanksKeepSaveDisabledAndEnterDoesNothing) {
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    QTest::keyClicks(sheet.keyField(), QStringLiteral("   "));
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    QTest::keyClick(sheet.keyField(), Qt::Key_Return);
    EXPECT_FALSE(sheet.isSaving());
    EXPECT_EQ(writes(), 0);
}

TEST_F(NeedsKeySheetTest, EnterTwiceStoresTheTrimmedKeyOnce) {
    QSignalSpy saved(&sheet, &NeedsKeySheet::saved);
    QTest::keyClicks(sheet.keyField(), QStringLiteral("  gsk_abc  "));
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    QTest::keyClick(sheet.keyField(), Qt::Key_Return);
    QTest::keyClick(sheet.keyField(), Qt::Key_Return);
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    ASSERT_TRUE(saved.wait(2000));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(platform.secrets->values.value(QStringLiteral("apikey.groq")), QStringLiteral("gsk_abc"));
}

TEST_F(NeedsKeySheetTest, AStoreFailureEndsTheSavingStateWithAMessage) {
    platform.secrets->available = false;
    QSignalSpy saved(&sheet, &NeedsKeySheet::saved);
    QTest::keyClicks(sheet.keyField(), QStringLiteral("gsk_abc"));
    sheet.saveButton()->click();
    EXPECT_TRUE(sheet.isSaving());
    auto* error = sheet.findChild<QLabel*>(QStringLiteral("keySheetError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isSaving(); }, 2000));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(error->isHidden());
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.keyField()->text(), QStringLiteral("gsk_abc"));
    // Once the store works again the same sheet saves.
    platform.secrets->available = true;
    sheet.saveButton()->click();
    ASSERT_TRUE(saved.wait(2000));
    EXPECT_TRUE(error->isHidden());
}

TEST(NeedsKeySheet, AProviderWithoutACatalogueEntryGivesFalseAtOnce) {
    EXPECT_FALSE(showNeedsKeySheet(nullptr, ApiProvider::davisApiSecret));
}

} // namespace
} // namespace vd
