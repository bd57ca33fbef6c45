#include "features/plants/plant_identification.h"

#include "data/services/plant_names/plantnet_service.h"
#include "features/plants/add_plant_screen.h"
#include "shared/in_window_dialog.h"
#include "support/fake_image_picker.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"
#include "support/plant_screen_fixture.h"
#include "support/switchable_keyring.h"
#include "support/test_images.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace vd {
namespace {

using namespace vd::test;

// Answers each modal of the identification step by what it shows: the key sheet, the photo
// source sheet, the results sheet; the progress dialog is left to close by itself.
class StepDriver {
public:
    std::function<void(QWidget*)> onKeySheet = [](QWidget* m) { static_cast<QDialog*>(m)->reject(); };
    std::function<void(QWidget*)> onSource = [](QWidget* m) {
        m->findChild<QPushButton*>(QStringLiteral("photoSourceGallery"))->click();
    };
    std::function<void(QWidget*)> onResults = [](QWidget* m) { static_cast<QDialog*>(m)->reject(); };
    QStringList seen;

    StepDriver() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = activeModal();
            if (!modal || modal == m_last || !modal->isVisible())
                return;
            for (const auto& [name, act] :
                 {std::pair{"needsKeySheet", &onKeySheet}, std::pair{"photoSourceSheet", &onSource},
                  std::pair{"plantNetResults", &onResults}})
                if (modal->findChild<QWidget*>(QString::fromLatin1(name))) {
                    m_last = modal;
                    seen << QString::fromLatin1(name);
                    (*act)(modal);
                    return;
                }
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

class PlantIdentificationTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        platform.registry.add<ImagePicker>(picker);
        const QString photo = photos.filePath(QStringLiteral("leaf.jpg"));
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(twoToneJpeg(2400, 1200));
        picker->next = photo;
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("Tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum")});
        addPlantCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
        screen = new AddPlantScreen({}, container.get());
        navigator->push(screen);
        pump();
    }
    void TearDown() override {
        PlantIdentification::setTimeLimitMs(0);
        PlantScreenTest::TearDown();
    }
    void withKey() {
        platform.secrets->values[QStringLiteral("apikey.plantnet")] = QStringLiteral("secret-key-123");
    }
    void answer(LocalHttpServer::Route route) {
        server.on(QStringLiteral("/v2/identify/all"), std::move(route));
    }
    // Runs the step to its end.
    void identify() {
        auto* step = screen->identification();
        QPointer<AddPlantScreen> alive(screen);
        find<QPushButton>("identifyButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !step->isRunning(); }, 5000));
        pump();
    }

    FakePlatform platform;
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    QTemporaryDir photos;
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> scope =
        server.serve(QString::fromLatin1(PlantNetService::kService), QStringLiteral("/v2"));
    AddPlantScreen* screen = nullptr;
};

constexpr const char* kAnswer = R"({"remainingIdentificationRequests": 3, "results": [
    {"score": 0.91, "species": {"scientificNameWithoutAuthor": "SOLANUM LYCOPERSICUM", "commonNames": ["Garden tomato"]}},
    {"score": 0.3, "species": {"scientificNameWithoutAuthor": "Salvia rosmarinus", "family": {"scientificNameWithoutAuthor": "Lamiaceae"}}}]})";

TEST_F(PlantIdentificationTest, APickedMatchChoosesTheCropOfTheSameLatinName) {
    withKey();
    answer({.body = kAnswer});
    StepDriver driver;
    driver.onResults = [](QWidget* m) {
        auto rows = m->findChildren<QFrame*>(QStringLiteral("matchRow"));
        ASSERT_EQ(rows.size(), 2);
        clickAt(rows[0], rows[0]->rect().center());
    };
    identify();
    EXPECT_EQ(driver.seen, (QStringList{"photoSourceSheet", "plantNetResults"}));
    EXPECT_EQ(screen->form().crop.id, QStringLiteral("tom"));
    EXPECT_EQ(db().crops().count(), 2);
    ASSERT_EQ(server.count(), 1);
    EXPECT_TRUE(server.lastRequest()->body.contains("filename=\"leaf.jpg\""));
    // The photo went scaled to at most 1600 px.
    const QByteArray body = server.lastRequest()->body;
    const int start = body.indexOf("\r\n\r\n") + 4;
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(body.mid(start, body.indexOf("\r\n--", start) - start)));
    EXPECT_EQ(sent.size(), QSize(1600, 800));
}

TEST_F(PlantIdentificationTest, AMatchWithoutACropMakesAUserCropNamedByTheScientificName) {
    withKey();
    answer({.body = kAnswer});
    StepDriver driver;
    driver.onResults = [](QWidget* m) {
        auto rows = m->findChildren<QFrame*>(QStringLiteral("matchRow"));
        clickAt(rows[1], rows[1]->rect().center());
    };
    identify();
    const auto created =
        db().crops().selectOne(QStringLiteral("\"name\" = ?"), {QStringLiteral("Salvia rosmarinus")});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->latinName, QStringLiteral("Salvia rosmarinus"));
    EXPECT_EQ(created->source, SourceKind::user);
    EXPECT_EQ(screen->form().crop.id, created->id);
}

TEST_F(PlantIdentificationTest, NoneOfTheseLeavesTheCropAlone) {
    withKey();
    answer({.body = kAnswer});
    screen->chooseCrop(*db().crops().findById(QStringLiteral("bas")));
    StepDriver driver;
    driver.onResults = [](QWidget* m) {
        m->findChild<QPushButton*>(QStringLiteral("noneOfTheseButton"))->click();
    };
    identify();
    EXPECT_EQ(driver.seen.last(), QStringLiteral("plantNetResults"));
    EXPECT_EQ(screen->form().crop.id, QStringLiteral("bas"));
}

TEST_F(PlantIdentificationTest, WithoutAKeyTheKeySheetAsksAndNotNowStops) {
    answer({.body = kAnswer});
    StepDriver driver;
    identify();
    EXPECT_EQ(driver.seen, QStringList{"needsKeySheet"});
    EXPECT_TRUE(picker->asked.isEmpty());
    EXPECT_EQ(server.count(), 0);
}

// A desktop with no keyring at all cannot have a key to read: it says what is missing instead of
// a key that "could not be read".
TEST_F(PlantIdentificationTest, WithNoKeyringAndNoKeyItSaysWhatIsMissing) {
    auto keyring = std::make_shared<SwitchableKeyring>();
    keyring->noKeyring = true;
    platform.registry.add<SecretStore>(keyring);
    answer({.body = kAnswer});
    StepDriver driver;
    identify();
    EXPECT_TRUE(
        snack().startsWith(QStringLiteral("Identify needs a Pl@ntNet key, and no keyring is running")))
        << snack().toStdString();
    EXPECT_EQ(server.count(), 0);
}

TEST_F(PlantIdentificationTest, FailuresEndInOneSnackBarWithoutTheKey) {
    struct Case {
        const char* name;
        LocalHttpServer::Route route;
        int limitMs;
        QString snack;
    } cases[] = {
        {"empty", {.body = R"({"results":[]})"}, 0, "No matches. Try a clearer photo of leaves or flowers."},
        {"401",
         {.status = 401, .body = R"({"message":"Invalid API key"})"},
         0,
         "Identification failed: Invalid API key"},
        {"429",
         {.status = 429, .body = R"({"message":"Too many requests"})"},
         0,
         "Identification failed: Too many requests"},
        {"dropped",
         {.drop = true},
         0,
         "Identification failed: Could not reach Pl@ntNet. Check the internet connection and try again."},
        {"slow, last: the server still holds it",
         {.body = kAnswer, .delayMs = 1500},
         300,
         "Identification failed: Pl@ntNet did not answer within 1 second."},
    };
    withKey();
    for (const auto& c : cases) {
        answer(c.route);
        PlantIdentification::setTimeLimitMs(c.limitMs);
        StepDriver driver;
        identify();
        EXPECT_EQ(snack(), c.snack) << c.name;
        EXPECT_FALSE(snack().contains(QStringLiteral("secret-key-123"))) << c.name;
        EXPECT_FALSE(driver.seen.contains(QStringLiteral("plantNetResults"))) << c.name;
        EXPECT_FALSE(activeModal()) << c.name << ": the progress dialog stayed";
        EXPECT_TRUE(find<QPushButton>("identifyButton")->isEnabled()) << c.name;
    }
    EXPECT_EQ(screen->form().crop.id, QString());
}

TEST(PlantNetResultsSheetTest, ShowsAtMostFiveRowsWithTheirBadgesAndNames) {
    LocalizationScope::install(QStringLiteral("en"));
    PlantNetResult result;
    result.remainingIdentificationRequests = 0;
    const double scores[] = {0.876, 0.5, 0.49, 0.1, 0.1, 0.1, 0.1};
    for (int i = 0; i < 7; ++i)
        result.matches.push_back(
            {.score = scores[i],
             .scientificName = QStringLiteral("Species %1").arg(i),
             .family = QStringLiteral("Family %1").arg(i),
             .commonNames = i == 0 ? QStringList{} : QStringList{QStringLiteral("Common %1").arg(i)}});
    PlantNetResultsSheet sheet(result);
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("identificationsLeft"))->text(),
              QStringLiteral("0 Pl@ntNet identifications left today"));
    const auto rows = sheet.findChildren<QFrame*>(QStringLiteral("matchRow"));
    ASSERT_EQ(rows.size(), 5);
    auto badge = [&](int i) { return rows[i]->findChild<QLabel*>(QStringLiteral("scoreBadge")); };
    EXPECT_EQ(badge(0)->text(), QStringLiteral("88"));
    EXPECT_TRUE(badge(1)->property("highlighted").toBool());
    EXPECT_FALSE(badge(2)->property("highlighted").toBool());
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("matchTitle"))->text(), QStringLiteral("Species 0"));
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("matchSubtitle"))->text(),
              QStringLiteral("Family 0"));
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("matchTitle"))->text(), QStringLiteral("Common 1"));
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("matchSubtitle"))->text(),
              QStringLiteral("Species 1"));

    result.remainingIdentificationRequests.reset();
    PlantNetResultsSheet withoutCount(result);
    EXPECT_FALSE(withoutCount.findChild<QLabel*>(QStringLiteral("identificationsLeft")));
    LocalizationScope::clear();
}

} // namespace
} // namespace vd
