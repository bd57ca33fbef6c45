#include "data/tables/apiaries_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/honey_harvests_table.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/hive_card_delegate.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/apiary/honey_share_model.h"
#include "features/home/home_tab_pages.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "support/garden_rows.h"
#include "support/hive_list_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"
#include "support/wheel_turn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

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
    const auto card = [&](const char* id, int role) {
        return hiveCardData(list.get(), QString::fromLatin1(id), role).toString();
    };
    // One hive: no "Print tags".
    ASSERT_TRUE(waitFor([&] { return hiveListShape(list.get()) == QStringList{QStringLiteral("a")}; }));
    EXPECT_FALSE(list->findChild<QPushButton*>(QStringLiteral("printTagsButton"))->isVisibleTo(list.get()));
    EXPECT_EQ(card("a", HiveListModel::ChipTextRole), QStringLiteral("New"));
    EXPECT_EQ(card("a", HiveListModel::ChipUrgencyRole), QStringLiteral("amber"));
    EXPECT_EQ(card("a", HiveListModel::ChipToolTipRole), QStringLiteral("Never inspected"));

    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    // Twenty calendar days back at the same wall time: an hour more would be 21 days in the hour
    // after midnight.
    addInspection(db(), QStringLiteral("i1"), QStringLiteral("b"), QDateTime::currentDateTime().addDays(-20));
    for (int i = 0; i < 7; ++i)
        addHarvest(i);
    ASSERT_TRUE(waitFor([&] { return hiveListShape(list.get()) == QStringList{"a", "b"}; }));
    EXPECT_TRUE(list->findChild<QPushButton*>(QStringLiteral("printTagsButton"))->isVisibleTo(list.get()));
    ASSERT_TRUE(waitFor([&] { return labels(list.get(), "apiaryHarvestTitle").size() == 5; }));
    EXPECT_EQ(labels(list.get(), "apiaryHarvestCount"), QStringList{QStringLiteral("7 logged")});
    ASSERT_TRUE(
        waitFor([&] { return card("b", HiveListModel::ChipTextRole) == QStringLiteral("Last seen 20d"); }));
    EXPECT_EQ(card("b", HiveListModel::ChipUrgencyRole), QStringLiteral("amber"));
    EXPECT_EQ(card("b", HiveListModel::ChipToolTipRole), QStringLiteral("Inspection overdue"));
    EXPECT_TRUE(card("b", HiveListModel::LinesRole).contains(QStringLiteral("Queen: none recorded")));
    EXPECT_EQ(card("b", Qt::DisplayRole), QStringLiteral("Beta"));

    // A new inspection repaints that hive's card alone: no row moves, no row is laid out again.
    const HiveListModel* model = hiveListModel(list.get());
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    addInspection(db(), QStringLiteral("i2"), QStringLiteral("a"), QDateTime::currentDateTime());
    ASSERT_TRUE(waitFor([&] { return card("a", HiveListModel::ChipTextRole).isEmpty(); }));
    drainData();
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toModelIndex().data(HiveListModel::HiveIdRole).toString(),
              QStringLiteral("a"));
    EXPECT_EQ(hiveListShape(list.get()), (QStringList{"a", "b"}));
}

// A reminder's hives only, under a banner that counts them, until "Show all hives"; a reminder
// none of whose hives is still listed shows the whole list.
TEST_F(HiveScreensTest, AReminderFilterShowsItsHivesUntilAllAreAskedFor) {
    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    addHive(db(), QStringLiteral("c"), QStringLiteral("Gamma"), std::nullopt);
    const auto cardIds = [](QWidget* list) { return hiveListCardIds(list); };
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
    // Yards, a named queen and a hive whose newest inspection counted many mites.
    db().apiaries().insert(
        ApiariesCompanion{.id = QStringLiteral("n"), .name = QStringLiteral("North field")});
    db().execute(QStringLiteral("UPDATE hives SET apiary_id = 'n' WHERE id IN ('a', 'b')"));
    addHive(db(), QStringLiteral("d"), QStringLiteral("Roadside swarm"), std::nullopt);
    db().execute(QStringLiteral("UPDATE hives SET yard = 'apple orchard' WHERE id = 'd'"));
    db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i2"),
                                                           .hiveId = QStringLiteral("d"),
                                                           .inspectedAt = QDateTime::currentDateTime(),
                                                           .varroaCount = 40});
    db().execute(QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date, name, breed) VALUES "
                                "('q', 'b', ?, 'Maud', 'carniolan')"),
                 {QDateTime::currentDateTime().addDays(-400).toSecsSinceEpoch()});
    for (int pass = 0; pass < 2; ++pass) {
        auto* page = new Page(QStringLiteral("Hives"));
        page->setBody(
            new HiveListScreen(nullptr, m_container.get(), {QStringLiteral("a"), QStringLiteral("b")}));
        m_navigator->push(page);
        waitFor([] { return false; }, 300);
        looks.shoot(&m_window, QStringLiteral("hive-list-reminder"));
        m_navigator->pop();

        auto* list = new HiveListScreen(nullptr, m_container.get());
        auto* tab = new Page(QStringLiteral("Hives"));
        tab->setBody(list);
        m_navigator->push(tab);
        waitFor([&] { return hiveListCardIds(list).size() == 4; });
        looks.each(QStringLiteral("hive-list-yards"), [&](const QString& path) {
            auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("hiveListScroll"));
            scroll->ensureWidgetVisible(list->findChild<HiveListView*>(QStringLiteral("hiveList")), 0, 0);
            QApplication::processEvents();
            m_window.grab().save(path + QStringLiteral(".png"));
        });
        m_navigator->pop();
        if (pass == 0)
            looks.inArabic();
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// More hives than one window: the first window alone is read, and scrolling to the end shows every
// section and card in the order of the sections, each card laid out once with its own summary.
TEST_F(HiveScreensTest, ScrollingToTheEndShowsEveryHiveInSectionOrder) {
    const int count = HiveListScreen::kWindowHives * 2 + 13;
    const QDateTime now = QDateTime::currentDateTime();
    // Yards given as a yard row, as legacy text and as a yard with blanks around its name.
    db().apiaries().insert(
        ApiariesCompanion{.id = QStringLiteral("north"), .name = QStringLiteral(" North ")});
    QStringList north, apple, none;
    db().transaction([&] {
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("h%1").arg(i, 3, 10, QChar(u'0'));
            addHive(db(), id, QStringLiteral("Hive %1").arg(i, 3, 10, QChar(u'0')), std::nullopt);
            if (i % 3 == 0) {
                db().execute(QStringLiteral("UPDATE hives SET apiary_id = 'north' WHERE id = ?"), {id});
                north << id;
            } else if (i % 3 == 1) {
                db().execute(QStringLiteral("UPDATE hives SET yard = 'apple' WHERE id = ?"), {id});
                apple << id;
            } else {
                none << id;
            }
            if (i % 2 == 0)
                addInspection(db(), id + QStringLiteral("-i"), id, now.addDays(-i));
            if (i % 4 == 0)
                db().execute(
                    QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date) VALUES (?, ?, ?)"),
                    {id + QStringLiteral("-q"), id, now.addDays(-400).toSecsSinceEpoch()});
        }
    });
    // Upper case before lower case, the hives of no yard last.
    const QStringList want = QStringList{QStringLiteral("[North · %1]").arg(north.size())} + north +
                             QStringList{QStringLiteral("[apple · %1]").arg(apple.size())} + apple +
                             QStringList{QStringLiteral("[Unassigned · %1]").arg(none.size())} + none;

    auto list = std::make_unique<HiveListScreen>(nullptr, m_container.get());
    list->resize(1000, 700);
    list->show();
    const HiveListModel* model = nullptr;
    ASSERT_TRUE(waitFor([&] { return (model = hiveListModel(list.get())) && model->hiveCount() > 0; }));
    // A card enters the list with its summary: none is ever shown loading.
    int loadingRows = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            if (model->index(row).data(HiveListModel::LinesRole).toString().contains(QChar(0x2026)))
                ++loadingRows;
    });
    drainData();
    EXPECT_EQ(model->hiveCount(), HiveListScreen::kWindowHives);
    QStringList firstWindow;
    for (qsizetype row = 0, hives = 0; row < want.size() && hives < HiveListScreen::kWindowHives; ++row) {
        firstWindow << want[row];
        hives += want[row].startsWith(u'[') ? 0 : 1;
    }
    EXPECT_EQ(hiveListShape(list.get()), firstWindow);

    auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("hiveListScroll"));
    ASSERT_NE(scroll, nullptr);
    for (int turn = 0; turn < 40 && model->hiveCount() < count; ++turn) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    drainData();
    EXPECT_EQ(hiveListShape(list.get()), want);
    EXPECT_EQ(loadingRows, 0);
    // The view is as tall as its rows, so the page alone scrolls.
    auto* view = list->findChild<HiveListView*>(QStringLiteral("hiveList"));
    EXPECT_EQ(view->height(), 3 * HiveCardDelegate::headerHeight() + count * HiveCardDelegate::cardHeight() -
                                  HiveCardDelegate::kRowGap);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("h%1").arg(i, 3, 10, QChar(u'0'));
        const QString lines = hiveCardData(list.get(), id, HiveListModel::LinesRole).toString();
        EXPECT_EQ(lines.contains(QStringLiteral("Queen: none recorded")), i % 4 != 0) << id.toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("1.1 yr old")), i % 4 == 0) << id.toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("Last inspection: never")), i % 2 != 0) << id.toStdString();
        EXPECT_EQ(hiveCardData(list.get(), id, HiveListModel::ChipTextRole).toString() ==
                      QStringLiteral("New"),
                  i % 2 != 0)
            << id.toStdString();
    }

    // A write to a hive of the last window shows at once on its card; a new hive joins its section.
    const QString lastId = none.back();
    addInspection(db(), QStringLiteral("fresh"), lastId, now);
    ASSERT_TRUE(waitFor([&] {
        return hiveCardData(list.get(), lastId, HiveListModel::ChipTextRole).toString().isEmpty();
    })) << lastId.toStdString();
    EXPECT_FALSE(hiveCardData(list.get(), lastId, HiveListModel::LinesRole)
                     .toString()
                     .contains(QStringLiteral("never")));
    addHive(db(), QStringLiteral("h000b"), QStringLiteral("Hive 000b"), std::nullopt);
    db().execute(QStringLiteral("UPDATE hives SET yard = 'North' WHERE id = 'h000b'"));
    QStringList grown = want;
    grown[0] = QStringLiteral("[North · %1]").arg(north.size() + 1);
    grown.insert(2, QStringLiteral("h000b"));
    ASSERT_TRUE(waitFor([&] { return hiveListShape(list.get()) == grown; }));
    ASSERT_TRUE(waitFor([&] {
        return hiveCardData(list.get(), QStringLiteral("h000b"), HiveListModel::ChipTextRole).toString() ==
               QStringLiteral("New");
    }));
    EXPECT_EQ(hiveListShape(list.get()), grown);
}

// The keyboard walks the cards, past the headers, and Enter opens the hive under it; the wheel
// scrolls the page.
TEST_F(HiveScreensTest, TheKeyboardOpensTheCurrentCard) {
    db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("y"), .name = QStringLiteral("Yard")});
    addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), std::nullopt);
    addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), std::nullopt);
    db().execute(QStringLiteral("UPDATE hives SET apiary_id = 'y'"));
    auto* list = new HiveListScreen(nullptr, m_container.get());
    auto* page = new Page(QStringLiteral("Hives"));
    page->setBody(list);
    m_navigator->push(page);
    ASSERT_TRUE(waitFor([&] { return hiveListShape(list) == QStringList{"[Yard · 2]", "a", "b"}; }));
    auto* view = list->findChild<HiveListView*>(QStringLiteral("hiveList"));
    // The cards never scroll on their own: a wheel turn over them is left for the page.
    EXPECT_FALSE(turnWheel(view->viewport()));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().data(HiveListModel::HiveIdRole).toString(), QStringLiteral("b"));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return m_navigator->top() != page; }));
    EXPECT_NE(qobject_cast<HiveDetailScreen*>(m_navigator->top()), nullptr);
    EXPECT_EQ(view->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Beta"));
    m_navigator->pop();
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
