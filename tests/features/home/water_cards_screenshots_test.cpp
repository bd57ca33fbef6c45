// Pictures of the dashboard's water cards for a person to look at: set VD_SCREENSHOTS to a folder
// and run this suite; without it the test is skipped. 1280 and 700 px wide, in English and in
// Arabic, and in the dark theme.
#include "features/home/fertigation_card.h"
#include "features/home/irrigation_card.h"
#include "features/home/rainfed_card.h"
#include "features/home/water_cards_fixture.h"
#include "l10n/localization_scope.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "support/screenshot_looks.h"

#include <QApplication>
#include <QDir>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace vd {
namespace {

// A style whose standard palette is dark, so the theme picks its dark scheme.
class DarkDesktop : public QProxyStyle {
public:
    QPalette standardPalette() const override {
        QPalette p = QProxyStyle::standardPalette();
        p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        return p;
    }
};

class WaterCardsScreenshots : public test::WaterCardsFixture {
protected:
    void SetUp() override {
        WaterCardsFixture::SetUp();
        m_folder = test::screenshotFolder();
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        HomeTabPages::mountPage(ShellPage::irrigationSettings, [] { return new Page(QStringLiteral("x")); });
        HomeServices::instance().logFertigationRefill = [](QWidget*, const FertigationRefill&,
                                                           std::function<void(bool)> done) { done(false); };
        test::WaterGarden garden(db());
        garden.setDrought(QStringLiteral("d2"));
        garden.addZone(QStringLiteral("z1"), QStringLiteral("Vegetable beds"));
        garden.addZone(QStringLiteral("z2"), QStringLiteral("Orchard drip line"));
        garden.addPlot(QStringLiteral("bed"), QStringLiteral("z1"));
        garden.addPlanting({.id = QStringLiteral("t"),
                            .varietyId = QStringLiteral("tomato-v"),
                            .plotId = QStringLiteral("bed")});
        garden.addPlanting({.id = QStringLiteral("r1"),
                            .varietyId = QStringLiteral("tomato-u"),
                            .location = QStringLiteral("Patio pots")});
        garden.addPlanting({.id = QStringLiteral("r2"), .varietyId = QStringLiteral("radish-v")});
        garden.addSetup(QStringLiteral("s1"), QStringLiteral("irrigationZone:z1"),
                        QStringLiteral("Tomato feed"), {}, m_now.addDays(-40));
        garden.refill(QStringLiteral("e1"), QStringLiteral("s1"), m_now.addDays(-17));
        garden.addSetup(QStringLiteral("s2"), QStringLiteral("irrigationZone:z2"), QString(),
                        QStringLiteral("EZ-FLO"), m_now.addDays(-40));
        garden.refill(QStringLiteral("e2"), QStringLiteral("s2"), m_now.addDays(-14));
        test::weekOfEt(m_weather, 0.9, {.etMm = 6, .highF = 101});
    }
    void shoot(const QString& name, const char* language, int width) {
        LocalizationScope::install(QString::fromLatin1(language));
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(width, 1400);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        auto* irrigation = new IrrigationCard(&window, &container());
        column->addWidget(irrigation);
        column->addWidget(new FertigationCard(&window, &container()));
        column->addWidget(new RainfedCard(&window, &container()));
        column->addStretch(1);
        window.show();
        settleUntil([&] { return irrigation->showing() == AsyncCardGate::Showing::card; });
        settle(20);
        ASSERT_TRUE(window.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }
    QString m_folder;
};

TEST_F(WaterCardsScreenshots, TheThreeCards) {
    for (const auto& look : test::kScreenshotLooks)
        shoot(QStringLiteral("water-cards-") + QString::fromLatin1(look.suffix), look.language, look.width);
    QStyle* before = qApp->style();
    Q_UNUSED(before);
    qApp->setStyle(new DarkDesktop);
    applyGardenTheme(*qApp);
    shoot(QStringLiteral("water-cards-dark"), "en", 1280);
    qApp->setStyle(QStringLiteral("Fusion"));
    applyGardenTheme(*qApp);
}

} // namespace
} // namespace vd
