#include "data/services/inaturalist/inat_fakes.h"
#include "data/tables/crops_table.h"
#include "features/settings/crops/common_name_generator_screen.h"
#include "l10n/localization_scope.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

class CommonNameGeneratorTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        showRoot(new Page(QStringLiteral("Home")));
        m_fakes.handle(QStringLiteral("/taxa"), [](const test::LocalHttpServer::Request& r) {
            const QString q = r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
            if (q == QStringLiteral("Solanum lycopersicum"))
                return test::LocalHttpServer::Route{
                    .body =
                        R"({"results":[{"name":"Solanum lycopersicum","preferred_common_name":"Tomato"}]})"};
            if (q == QStringLiteral("Basil"))
                return test::LocalHttpServer::Route{.body = R"({"results":[{"name":"Ocimum basilicum"}]})"};
            return test::LocalHttpServer::Route{.body = R"({"results":[]})"};
        });
    }
    void crops(const char* values) {
        db().execute(QStringLiteral("INSERT INTO crops (id, name, source) VALUES ") +
                     QString::fromUtf8(values));
    }
    CommonNameGeneratorScreen* open() {
        auto* screen = new CommonNameGeneratorScreen(m_container.get());
        m_navigator->push(screen);
        return screen;
    }
    template <class W> static W* named(QWidget* screen, const char* name) {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }
    test::InatFakes m_fakes;
};

TEST_F(CommonNameGeneratorTest, SuggestionsAreReviewedThenOnlyTheTickedOnesWritten) {
    crops("('a', 'Solanum lycopersicum', 'preset'), ('b', 'Basil', 'preset'), ('c', 'Zzz', 'user')");
    auto* screen = open();
    QTest::mouseClick(named<QPushButton>(screen, "cropNamesStart"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->phase() == CommonNameGeneratorScreen::Phase::review; }));
    QList<QCheckBox*> boxes = screen->findChildren<QCheckBox*>(QStringLiteral("cropNameRow"));
    ASSERT_EQ(boxes.size(), 2);
    auto* apply = named<QPushButton>(screen, "cropNamesApply");
    EXPECT_EQ(apply->text(), QStringLiteral("Apply 2 changes"));
    // The crop without a hit is listed apart with its note.
    auto* note = named<QLabel>(screen, "cropNameNote");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QStringLiteral("No iNat match"));

    for (QCheckBox* box : boxes)
        box->setChecked(false);
    EXPECT_FALSE(apply->isEnabled());
    for (QCheckBox* box : boxes)
        if (box->text() == QStringLiteral("Tomato"))
            box->setChecked(true);
    EXPECT_EQ(apply->text(), QStringLiteral("Apply 1 change"));
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->phase() == CommonNameGeneratorScreen::Phase::done; }));
    EXPECT_EQ(named<QLabel>(screen, "cropNamesDoneText")->text(), QStringLiteral("Done — applied 1 change."));
    const Crop tomato = *db().crops().findById(QStringLiteral("a"));
    EXPECT_EQ(tomato.name, QStringLiteral("Tomato"));
    EXPECT_EQ(tomato.latinName, QStringLiteral("Solanum lycopersicum"));
    EXPECT_FALSE(db().crops().findById(QStringLiteral("b"))->latinName);
}

TEST_F(CommonNameGeneratorTest, NoCandidateGoesStraightToDone) {
    db().execute(QStringLiteral("DELETE FROM crops"));
    auto* screen = open();
    QTest::mouseClick(named<QPushButton>(screen, "cropNamesStart"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return screen->phase() == CommonNameGeneratorScreen::Phase::done; }));
    EXPECT_EQ(named<QLabel>(screen, "cropNamesDoneText")->text(),
              QStringLiteral("Done — applied 0 changes."));
    EXPECT_EQ(m_fakes.total(), 0);
}

TEST_F(CommonNameGeneratorTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    crops("('a', 'Solanum lycopersicum', 'preset'), ('b', 'Basil', 'preset'), ('c', 'Zzz', 'user')");
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        auto* screen = open();
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { QCoreApplication::processEvents(); },
                                    QString::fromLatin1(language)};
        looks.shoot(&m_window, QStringLiteral("crop-names-start"));
        QTest::mouseClick(named<QPushButton>(screen, "cropNamesStart"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return screen->phase() == CommonNameGeneratorScreen::Phase::review; }));
        looks.shoot(&m_window, QStringLiteral("crop-names-review"));
        m_navigator->pop();
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
