#include "shared/insights_scope_control.h"

#include "data/repositories/active_property_repository.h"
#include "home_test_support.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace vd::test {

namespace {

class InsightsScopeTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        addProfile();
    }
    void addPlaces(int count) {
        static const char* names[] = {"Home", "Allotment", "Orchard"};
        for (int i = 0; i < count; ++i)
            db().execute(
                QStringLiteral("INSERT INTO properties (id, user_profile_id, name, created_at) "
                               "VALUES (?, 'profile', ?, ?)"),
                {QStringLiteral("p%1").arg(i + 1), QString::fromLatin1(names[i]), std::int64_t{i + 1}});
    }
    void archive(const QString& id) {
        db().execute(
            QStringLiteral("UPDATE properties SET status = 'archived', archived_at = 1 WHERE id = ?"), {id});
    }
    // A new run on the same file: a new container, so the scope restores again.
    void restart() {
        m_window.reset();
        HomeFixture::TearDown();
        HomeFixture::SetUp();
    }
    // The scope once the restore has run.
    InsightsScope restoredScope() {
        container().read(insightsScopeProvider);
        settle(20);
        return container().read(insightsScopeProvider);
    }
    // The control in a shown window, as on a screen.
    InsightsScopeControl* control() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(700, 200);
        auto* c = new InsightsScopeControl(m_window.get(), &container());
        c->resize(700, 200);
        m_window->show();
        settle(20);
        return c;
    }
    bool shown(const QWidget* c) const { return c->isVisibleTo(m_window.get()); }
    void TearDown() override {
        m_window.reset();
        HomeFixture::TearDown();
    }
    std::unique_ptr<QWidget> m_window;
    QPushButton* chip(InsightsScopeControl& c, const QString& name) {
        return c.findChild<QPushButton*>(name);
    }
};

} // namespace

// Where the scope starts, from the places there are and what was stored before.
TEST_F(InsightsScopeTest, TheRestoreStartsWhereTheStoredChoiceAndThePlacesSay) {
    struct Case {
        const char* name;
        int places;
        const char* active;
        std::optional<bool> storedAll;
        const char* storedSingle;
        const char* archived;
        std::optional<QString> expected; // none: every location
    };
    const Case cases[] = {
        {"one place, whatever is stored", 1, "p1", true, nullptr, nullptr, QStringLiteral("p1")},
        {"no place at all", 0, nullptr, std::nullopt, nullptr, nullptr, std::nullopt},
        {"two places, all stored", 2, "p1", true, "p2", nullptr, std::nullopt},
        {"two places, nothing stored: the active one", 2, "p2", std::nullopt, nullptr, nullptr,
         QStringLiteral("p2")},
        {"two places, stored single", 2, "p1", false, "p2", nullptr, QStringLiteral("p2")},
        {"stored place archived: the active one", 3, "p2", false, "p3", "p3", QStringLiteral("p2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM properties"));
        ActivePropertyRepository(db()).store(QString());
        m_platform.preferences->bools.clear();
        m_platform.preferences->strings.clear();
        restart();
        addPlaces(c.places);
        if (c.archived)
            archive(QString::fromLatin1(c.archived));
        if (c.active)
            ActivePropertyRepository(db()).store(QString::fromLatin1(c.active));
        if (c.storedAll)
            m_platform.preferences->bools[InsightsScopeNotifier::kAllKey] = *c.storedAll;
        if (c.storedSingle)
            m_platform.preferences->strings[InsightsScopeNotifier::kSinglePropertyKey] =
                QString::fromLatin1(c.storedSingle);
        EXPECT_EQ(restoredScope().propertyId(), c.expected);
    }
}

// The control is hidden with one place, offers every place with two, and a chosen place is stored
// in both keys so that the next start comes back to it.
TEST_F(InsightsScopeTest, TheControlOffersThePlacesAndStoresTheChoice) {
    addPlaces(1);
    ActivePropertyRepository(db()).store(QStringLiteral("p1"));
    {
        auto c = control();
        EXPECT_FALSE(shown(c));
    }
    db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, created_at) "
                                "VALUES ('p2', 'profile', 'Allotment', 2)"));
    container().invalidate(activePropertiesProvider);
    settle(20);
    auto c = control();
    ASSERT_TRUE(shown(c));
    ASSERT_TRUE(chip(*c, QStringLiteral("scopeChipAll")));
    ASSERT_TRUE(chip(*c, QStringLiteral("scopeChip_p2")));
    EXPECT_EQ(chip(*c, QStringLiteral("scopeChip_p2"))->text(), QStringLiteral("Allotment"));

    chip(*c, QStringLiteral("scopeChipAll"))->click();
    settle(10);
    EXPECT_TRUE(container().read(insightsScopeIsAllProvider));
    EXPECT_EQ(c->currentLabel(), QStringLiteral("All locations"));
    EXPECT_TRUE(chip(*c, QStringLiteral("scopeChipAll"))->isChecked());

    chip(*c, QStringLiteral("scopeChip_p2"))->click();
    settle(10);
    EXPECT_EQ(container().read(insightsScopePropertyIdProvider), QStringLiteral("p2"));
    EXPECT_EQ(c->currentLabel(), QStringLiteral("Allotment"));
    EXPECT_FALSE(chip(*c, QStringLiteral("scopeChipAll"))->isChecked());
    EXPECT_EQ(m_platform.preferences->bools.value(InsightsScopeNotifier::kAllKey), false);
    EXPECT_EQ(m_platform.preferences->strings.value(InsightsScopeNotifier::kSinglePropertyKey),
              QStringLiteral("p2"));

    // Choosing the chosen chip again keeps it chosen.
    chip(*c, QStringLiteral("scopeChip_p2"))->click();
    settle(10);
    EXPECT_TRUE(chip(*c, QStringLiteral("scopeChip_p2"))->isChecked());
}

// Folding hides the chips and names the choice in the header; the fold is stored, and a new run
// starts unfolded until the stored flag is read.
TEST_F(InsightsScopeTest, TheFoldIsStoredAndComesBackAfterARestart) {
    addPlaces(2);
    ActivePropertyRepository(db()).store(QStringLiteral("p1"));
    auto c = control();
    QWidget* chips = c->findChild<QWidget*>(QStringLiteral("insightsScopeChips"));
    ASSERT_TRUE(chips);
    EXPECT_FALSE(c->isCollapsed());
    EXPECT_TRUE(chips->isVisibleTo(c));

    QTest::mouseClick(c->findChild<QWidget*>(QStringLiteral("insightsScopeHeader")), Qt::LeftButton);
    settle(10);
    EXPECT_TRUE(c->isCollapsed());
    EXPECT_FALSE(chips->isVisibleTo(c));
    EXPECT_EQ(c->currentLabel(), QStringLiteral("Home"));
    EXPECT_EQ(m_platform.preferences->bools.value(ScopeControlCollapsedNotifier::kKey), true);

    restart();
    EXPECT_FALSE(container().read(scopeControlCollapsedProvider));
    settle(10);
    EXPECT_TRUE(container().read(scopeControlCollapsedProvider));
}

// A single scope whose place was archived later stays in force and is named "This location".
TEST_F(InsightsScopeTest, AnArchivedChoiceReadsThisLocationWithNoChipChosen) {
    addPlaces(3);
    ActivePropertyRepository(db()).store(QStringLiteral("p1"));
    auto c = control();
    chip(*c, QStringLiteral("scopeChip_p3"))->click();
    settle(10);
    archive(QStringLiteral("p3"));
    container().invalidate(activePropertiesProvider);
    settle(20);
    EXPECT_EQ(container().read(insightsScopePropertyIdProvider), QStringLiteral("p3"));
    EXPECT_EQ(c->currentLabel(), QStringLiteral("This location"));
    for (QPushButton* b : c->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
}

// Pictures for a person to look at (set VD_SCREENSHOTS): unfolded and folded, in every look.
TEST_F(InsightsScopeTest, Pictures) {
    const QString folder = screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    addPlaces(3);
    db().execute(QStringLiteral("UPDATE properties SET name = 'Bracken Hollow community allotment, plot 14' "
                                "WHERE id = 'p2'"));
    ActivePropertyRepository(db()).store(QStringLiteral("p2"));
    for (const ScreenshotLook& look : kScreenshotLooks) {
        LocalizationScope::install(QString::fromLatin1(look.language));
        for (const bool folded : {false, true}) {
            QWidget window;
            window.resize(look.width, 160);
            auto* c = new InsightsScopeControl(&window, &container());
            c->setGeometry(0, 0, look.width, 160);
            window.show();
            settle(20);
            if (c->isCollapsed() != folded)
                container().notifier(scopeControlCollapsedProvider).toggle();
            settle(10);
            c->resize(look.width, c->sizeHint().height());
            ASSERT_TRUE(
                window.grab(QRect(0, 0, look.width, c->height()))
                    .save(QDir(folder).filePath(QStringLiteral("insights-scope-%1%2.png")
                                                    .arg(QString::fromLatin1(look.suffix),
                                                         folded ? QStringLiteral("-folded") : QString()))));
        }
    }
}

} // namespace vd::test
