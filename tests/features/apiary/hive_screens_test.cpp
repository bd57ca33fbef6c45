#include "data/tables/apiaries_table.h"
#include "data/tables/honey_harvests_table.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/apiary/honey_share_model.h"
#include "features/home/home_tab_pages.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

Hive sectionHive(const char* id, std::optional<QString> apiaryId, std::optional<QString> yard) {
    Hive h{};
    h.id = QString::fromLatin1(id);
    h.name = QString::fromLatin1(id);
    h.apiaryId = std::move(apiaryId);
    h.yard = std::move(yard);
    return h;
}

QStringList sectionShape(const std::vector<HiveListRow>& rows) {
    QStringList out;
    for (const HiveListRow& row : rows)
        out << (row.hive ? row.hive->id : QStringLiteral("[%1 %2]").arg(row.header).arg(row.count));
    return out;
}

TEST(HiveListSections, GroupByYardInCharacterOrderWithUnassignedLast) {
    const std::map<QString, QString> yards{{QStringLiteral("n"), QStringLiteral("North")},
                                           {QStringLiteral("a"), QStringLiteral("apple")},
                                           {QStringLiteral("p"), QStringLiteral("  Padded ")}};
    struct Case {
        std::vector<Hive> hives;
        QStringList shape;
    } cases[] = {
        {{sectionHive("h1", QStringLiteral("a"), {}), sectionHive("h2", {}, {}),
          sectionHive("h3", QStringLiteral("n"), {})},
         {"[North 1]", "h3", "[apple 1]", "h1", "[ 1]", "h2"}},
        // A yard named with blanks and a legacy text without them fall together; a lost yard
        // falls back to the legacy text.
        {{sectionHive("h1", QStringLiteral("p"), {}), sectionHive("h2", {}, QStringLiteral("Padded")),
          sectionHive("h3", QStringLiteral("gone"), QStringLiteral("Old"))},
         {"[Old 1]", "h3", "[Padded 2]", "h1", "h2"}},
        {{sectionHive("h1", {}, {}), sectionHive("h2", {}, QStringLiteral("  "))}, {"h1", "h2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectionShape(HiveListScreen::buildSections(c.hives, yards)), c.shape);
}

class HiveScreensTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        showRoot(new Page(QStringLiteral("Home")));
    }
    QStringList labels(QWidget* in, const char* name) {
        QStringList out;
        for (auto* l : in->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }
    void addHarvest(int i) {
        db().honeyHarvests().insert(
            HoneyHarvestsCompanion{.id = QStringLiteral("hv%1").arg(i),
                                   .harvestedAt = QDateTime::currentDateTime().addDays(-i),
                                   .weight = 10.0 + i,
                                   .unit = HoneyUnit::lb});
    }
};

TEST_F(HiveScreensTest, TheListShowsCardsChipsAndApiaryHarvests) {
    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    auto list = std::make_unique<HiveListScreen>(nullptr, m_container.get());
    list->resize(1000, 700);
    list->show();
    // One hive: no "Print tags".
    ASSERT_TRUE(waitFor([&] { return list->findChildren<HiveCard*>().size() == 1; }));
    EXPECT_FALSE(list->findChild<QPushButton*>(QStringLiteral("printTagsButton"))->isVisibleTo(list.get()));
    auto* chip = list->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
    ASSERT_TRUE(waitFor([&] { return chip->isVisibleTo(list.get()); }));
    EXPECT_EQ(chip->property("chipText").toString(), QStringLiteral("New"));
    EXPECT_EQ(chip->toolTip(), QStringLiteral("Never inspected"));

    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    addInspection(db(), QStringLiteral("i1"), QStringLiteral("b"),
                  QDateTime::currentDateTime().addDays(-20).addSecs(-3600));
    for (int i = 0; i < 7; ++i)
        addHarvest(i);
    ASSERT_TRUE(waitFor([&] { return list->findChildren<HiveCard*>().size() == 2; }));
    EXPECT_TRUE(list->findChild<QPushButton*>(QStringLiteral("printTagsButton"))->isVisibleTo(list.get()));
    ASSERT_TRUE(waitFor([&] { return labels(list.get(), "apiaryHarvestTitle").size() == 5; }));
    EXPECT_EQ(labels(list.get(), "apiaryHarvestCount"), QStringList{QStringLiteral("7 logged")});
    HiveCard* beta = nullptr;
    for (auto* card : list->findChildren<HiveCard*>())
        if (card->hiveId() == QStringLiteral("b"))
            beta = card;
    ASSERT_NE(beta, nullptr);
    auto* betaChip = beta->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
    ASSERT_TRUE(waitFor(
        [&] { return betaChip->property("chipText").toString() == QStringLiteral("Last seen 20d"); }));
    EXPECT_EQ(betaChip->property("chipUrgency").toString(), QStringLiteral("amber"));
    EXPECT_EQ(betaChip->toolTip(), QStringLiteral("Inspection overdue"));
    EXPECT_TRUE(labels(beta, "hiveCardLines").value(0).contains(QStringLiteral("Queen: none recorded")));

    // A new inspection redraws that hive's card alone: the cards stay the same widgets.
    std::vector<QPointer<HiveCard>> before;
    for (auto* card : list->findChildren<HiveCard*>())
        before.emplace_back(card);
    HiveCard* alpha = nullptr;
    for (auto* card : list->findChildren<HiveCard*>())
        if (card->hiveId() == QStringLiteral("a"))
            alpha = card;
    ASSERT_NE(alpha, nullptr);
    auto* alphaChip = alpha->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
    addInspection(db(), QStringLiteral("i2"), QStringLiteral("a"), QDateTime::currentDateTime());
    ASSERT_TRUE(waitFor([&] { return alphaChip->isHidden(); }));
    drainData();
    for (const auto& card : before)
        EXPECT_FALSE(card.isNull());
    EXPECT_EQ(list->findChildren<HiveCard*>().size(), 2u);
}

// A reminder's hives only, under a banner that counts them, until "Show all hives"; a reminder
// none of whose hives is still listed shows the whole list.
TEST_F(HiveScreensTest, AReminderFilterShowsItsHivesUntilAllAreAskedFor) {
    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    addHive(db(), QStringLiteral("c"), QStringLiteral("Gamma"), std::nullopt);
    const auto cardIds = [](QWidget* list) {
        QStringList ids;
        for (auto* card : list->findChildren<HiveCard*>())
            ids << card->hiveId();
        ids.sort();
        return ids;
    };
    struct Case {
        QStringList only;
        QStringList shown;
        QString banner; // empty: no banner
    } cases[] = {
        {{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("gone")},
         {QStringLiteral("a"), QStringLiteral("c")},
         QStringLiteral("Showing 2 hives from this reminder")},
        {{QStringLiteral("b")}, {QStringLiteral("b")}, QStringLiteral("Showing 1 hive from this reminder")},
        {{QStringLiteral("gone")}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}},
        {{}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}},
    };
    for (const Case& c : cases) {
        auto list = std::make_unique<HiveListScreen>(nullptr, m_container.get(), c.only);
        list->resize(1000, 700);
        list->show();
        ASSERT_TRUE(waitFor([&] { return cardIds(list.get()) == c.shown; }))
            << c.only.join(u',').toStdString();
        auto* banner = list->findChild<QWidget*>(QStringLiteral("hiveListFilterBanner"));
        EXPECT_EQ(banner->isVisibleTo(list.get()), !c.banner.isEmpty()) << c.only.join(u',').toStdString();
        if (c.banner.isEmpty())
            continue;
        EXPECT_EQ(labels(list.get(), "hiveListFilterText"), QStringList{c.banner});
        // Print tags, like the cards, follow what is listed.
        EXPECT_EQ(list->findChild<QPushButton*>(QStringLiteral("printTagsButton"))->isVisibleTo(list.get()),
                  c.shown.size() >= 2);
        list->findChild<QPushButton*>(QStringLiteral("hiveListShowAll"))->click();
        ASSERT_TRUE(waitFor([&] { return cardIds(list.get()).size() == 3; }));
        EXPECT_FALSE(banner->isVisibleTo(list.get()));
        // A change of the hives afterwards keeps the whole list.
        addHive(db(), QStringLiteral("d") + c.only.front(), QStringLiteral("Delta"), std::nullopt);
        ASSERT_TRUE(waitFor([&] { return cardIds(list.get()).size() == 4; }));
        EXPECT_FALSE(banner->isVisibleTo(list.get()));
        db().hives().update(HivesCompanion{.status = HiveStatus::archived},
                            QStringLiteral("\"id\" = 'd%1'").arg(c.only.front()));
        ASSERT_TRUE(waitFor([&] { return cardIds(list.get()).size() == 3; }));
    }
}

// Pictures to look at (VD_SCREENSHOTS): a reminder's hives in the list, at 1280 and 700 wide, in
// English and Arabic.
TEST_F(HiveScreensTest, Screenshots) {
    ScreenshotLooks looks{.folder = screenshotFolder(), .window = &m_window, .navigator = m_navigator};
    if (looks.folder.isEmpty())
        GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    looks.settle = [this] { waitFor([] { return false; }, 150); };
    addHive(db(), QStringLiteral("a"), QStringLiteral("Hillside Langstroth"), std::nullopt);
    addHive(db(), QStringLiteral("b"), QStringLiteral("Orchard top bar"), std::nullopt);
    addHive(db(), QStringLiteral("c"), QStringLiteral("Meadow Warré"), std::nullopt);
    addInspection(db(), QStringLiteral("i1"), QStringLiteral("a"), QDateTime::currentDateTime().addDays(-20));
    for (int pass = 0; pass < 2; ++pass) {
        auto* page = new Page(QStringLiteral("Hives"));
        page->setBody(
            new HiveListScreen(nullptr, m_container.get(), {QStringLiteral("a"), QStringLiteral("b")}));
        m_navigator->push(page);
        waitFor([] { return false; }, 300);
        looks.shoot(&m_window, QStringLiteral("hive-list-reminder"));
        m_navigator->pop();
        if (pass == 0)
            looks.inArabic();
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// More hives than one window: the first window alone is built, and scrolling to the end shows
// every section and card in the order of the sections, each card with its own summary.
TEST_F(HiveScreensTest, ScrollingToTheEndShowsEveryHiveInSectionOrder) {
    const int count = HiveListScreen::kWindowHives * 2 + 13;
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Hive> hives;
    db().transaction([&] {
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("h%1").arg(i, 3, 10, QChar(u'0'));
            addHive(db(), id, QStringLiteral("Hive %1").arg(i, 3, 10, QChar(u'0')), std::nullopt);
            const char* yard = i % 3 == 0 ? "North" : i % 3 == 1 ? "apple" : nullptr;
            if (yard)
                db().execute(QStringLiteral("UPDATE hives SET yard = ? WHERE id = ?"),
                             {QString::fromLatin1(yard), id});
            if (i % 2 == 0)
                addInspection(db(), id + QStringLiteral("-i"), id, now.addDays(-i));
            if (i % 4 == 0)
                db().execute(
                    QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date) VALUES (?, ?, ?)"),
                    {id + QStringLiteral("-q"), id, now.addDays(-400).toSecsSinceEpoch()});
            Hive h = sectionHive("", {}, yard ? std::optional(QString::fromLatin1(yard)) : std::nullopt);
            h.id = id;
            hives.push_back(h);
        }
    });
    const QStringList expected = sectionShape(HiveListScreen::buildSections(hives, {}));

    auto list = std::make_unique<HiveListScreen>(nullptr, m_container.get());
    list->resize(1000, 700);
    list->show();
    const auto shown = [&] {
        QStringList out;
        for (QWidget* w : list->findChildren<QWidget*>()) {
            if (auto* card = qobject_cast<HiveCard*>(w))
                out << card->hiveId();
            else if (w->objectName() == QStringLiteral("hiveSectionHeader"))
                out << QStringLiteral("[%1 %2]").arg(labels(w, "hiveSectionName").value(0),
                                                     labels(w, "hiveSectionCount").value(0));
        }
        return out;
    };
    const auto settled = [&] {
        for (auto* card : list->findChildren<HiveCard*>())
            if (labels(card, "hiveCardLines").value(0).contains(QChar(0x2026)))
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return !list->findChildren<HiveCard*>().empty() && settled(); }));
    drainData();
    EXPECT_EQ(list->findChildren<HiveCard*>().size(), qsizetype(HiveListScreen::kWindowHives));

    QScrollArea* scroll = nullptr;
    for (QWidget* w = list->findChildren<HiveCard*>().front(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(scroll, nullptr);
    for (int turn = 0; turn < 20 && list->findChildren<HiveCard*>().size() < count; ++turn) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    ASSERT_TRUE(waitFor(settled));
    // Headers show "Unassigned" and "· n" where the shape has the empty key and the bare count.
    QStringList want;
    for (const QString& row : expected) {
        if (!row.startsWith(u'['))
            want << row;
        else {
            const QString inner = row.mid(1, row.size() - 2);
            const qsizetype blank = inner.lastIndexOf(u' ');
            const QString key = inner.left(blank);
            want << QStringLiteral("[%1 · %2]")
                        .arg(key.isEmpty() ? QStringLiteral("Unassigned") : key, inner.mid(blank + 1));
        }
    }
    EXPECT_EQ(shown(), want);

    for (auto* card : list->findChildren<HiveCard*>()) {
        const int i = card->hiveId().mid(1).toInt();
        const QString lines = labels(card, "hiveCardLines").value(0);
        EXPECT_EQ(lines.contains(QStringLiteral("Queen: none recorded")), i % 4 != 0)
            << card->hiveId().toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("Last inspection: never")), i % 2 != 0)
            << card->hiveId().toStdString();
        const auto* chip = card->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
        EXPECT_EQ(chip->property("chipText").toString() == QStringLiteral("New"), i % 2 != 0)
            << card->hiveId().toStdString();
    }

    // A write to a hive of the last window shows at once on its card.
    HiveCard* last = list->findChildren<HiveCard*>().back();
    const QString lastId = last->hiveId();
    auto* lastChip = last->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
    addInspection(db(), QStringLiteral("fresh"), lastId, now);
    ASSERT_TRUE(waitFor([&] { return lastChip->isHidden(); })) << lastId.toStdString();
    EXPECT_FALSE(labels(last, "hiveCardLines").value(0).contains(QStringLiteral("never")));
}

TEST_F(HiveScreensTest, TheListLogsAnApiaryHarvestOverItsActiveHives) {
    showRoot(new Page(QStringLiteral("Home")));
    auto* list = new HiveListScreen(nullptr, m_container.get());
    auto* hives = new Page(QStringLiteral("Hives"));
    hives->setBody(list);
    m_navigator->push(hives);
    // With no hive there is nothing to log a harvest of: the list says how to start.
    ASSERT_TRUE(waitFor([&] { return !labels(list, "hiveListEmptyTitle").isEmpty(); }));
    const auto* none = list->findChild<QPushButton*>(QStringLiteral("hiveLogApiaryHarvest"));
    EXPECT_TRUE(!none || !none->isVisibleTo(list));

    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    addHive(db(), QStringLiteral("c"), QStringLiteral("Gone"), std::nullopt, HiveStatus::archived);
    QPushButton* log = nullptr;
    ASSERT_TRUE(waitFor([&] {
        log = list->findChild<QPushButton*>(QStringLiteral("hiveLogApiaryHarvest"));
        return log && log->isVisibleTo(list);
    }));
    EXPECT_EQ(log->text(), QStringLiteral("Log apiary-level honey harvest"));
    const Page* before = topPage();
    log->click();
    HoneyHarvestFormScreen* form = nullptr;
    ASSERT_TRUE(waitFor([&] {
        form = qobject_cast<HoneyHarvestFormScreen*>(topPage());
        return form && form != before && form->hivesLoaded();
    }));
    EXPECT_EQ(form->findChild<ChoiceDropDown*>(QStringLiteral("honeySourceField"))->currentText(),
              QStringLiteral("All hives (apiary-level)"));
    QStringList shared;
    for (const auto& row : form->shareModel()->rows())
        shared << row.hiveId;
    EXPECT_EQ(shared, (QStringList{QStringLiteral("a"), QStringLiteral("b")}))
        << "no row for the archived hive";
}

TEST_F(HiveScreensTest, AnUnknownHiveIsNotFoundAndAnArchivedOneIsRestored) {
    auto* missing = new HiveDetailScreen(QStringLiteral("nope"), m_container.get());
    m_navigator->push(missing);
    auto* message = missing->findChild<QLabel*>(QStringLiteral("hiveDetailMessage"));
    ASSERT_TRUE(waitFor([&] { return message->text() == QStringLiteral("Not found"); }));
    EXPECT_FALSE(missing->findChild<QToolButton*>(QStringLiteral("hiveEditAction"))->isVisibleTo(missing));

    addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), std::nullopt, HiveStatus::archived);
    auto* page = new HiveDetailScreen(QStringLiteral("old"), m_container.get());
    m_navigator->push(page);
    QPushButton* restore = nullptr;
    ASSERT_TRUE(waitFor([&] {
        restore = page->findChild<QPushButton*>(QStringLiteral("hiveRestoreButton"));
        return restore && restore->isVisibleTo(page);
    }));
    EXPECT_FALSE(page->findChild<QToolButton*>(QStringLiteral("hiveEditAction"))->isVisibleTo(page));
    restore->click();
    ASSERT_TRUE(waitFor([&] { return !restore->isVisibleTo(page); }));
    EXPECT_TRUE(page->findChild<QToolButton*>(QStringLiteral("hiveEditAction"))->isVisibleTo(page));
    EXPECT_EQ(snackText(), QStringLiteral("Hive restored"));
}

TEST_F(HiveScreensTest, TheHivePageIsMountedForHiveLinks) {
    const auto& open = HomeTabPages::recordPage(RecordPage::hive);
    ASSERT_TRUE(open);
    std::unique_ptr<Page> page(open(QStringLiteral("h"), m_container.get()));
    EXPECT_NE(qobject_cast<HiveDetailScreen*>(page.get()), nullptr);
}

TEST_F(HiveScreensTest, AddHiveSavesTheTrimmedNameAndItsPickedDay) {
    auto* form = new AddHiveScreen(m_container.get());
    m_navigator->push(form);
    auto* save = form->findChild<QPushButton*>(QStringLiteral("hiveSaveButton"));
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("hiveNameField"));
    QTest::keyClicks(name, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral("  Front #1 "));
    ASSERT_TRUE(save->isEnabled());
    save->click();
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != form; }));
    const auto row = db().selectFirst(QStringLiteral("SELECT name, established_date FROM hives"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("name")), QStringLiteral("Front #1"));
    // Noon of the day, in the device's zone without a property zone.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(row->integer(QStringLiteral("established_date"))).time(),
              QTime(12, 0));
}

} // namespace
} // namespace vd
