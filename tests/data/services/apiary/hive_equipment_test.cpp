#include "data/services/apiary/public/hive_equipment.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

HiveBox equipmentBox(FrameSize size, int frames, std::optional<HiveBoxRole> role) {
    return HiveBox{.size = size, .frames = frames, .role = role};
}

HiveEquipment framedEquipment(std::vector<HiveBox> boxes) {
    HiveEquipment e;
    e.boxes = std::move(boxes);
    return e;
}

const HiveEquipment kTwoDeepOneSuper =
    framedEquipment({equipmentBox(FrameSize::deep, 10, HiveBoxRole::brood),
                     equipmentBox(FrameSize::deep, 10, HiveBoxRole::brood),
                     equipmentBox(FrameSize::medium, 10, HiveBoxRole::super_)});

TEST(HiveEquipmentTest, MalformedTextReadsAsEmpty) {
    for (const char* text : {"", "   ", "[1,2]", "12", "not json", R"({"unit":"frame"})", R"({"unit":"box"})",
                             R"({"unit":"box","boxCount":0})", R"({"unit":"bar","barCount":-3})",
                             R"({"unit":"frame","boxes":[{"size":"Deep"}]})", R"({"boxes":"deep"})"}) {
        EXPECT_EQ(HiveEquipment::parse(QString::fromUtf8(text)), HiveEquipment::empty()) << text;
        EXPECT_TRUE(HiveEquipment::parse(QString::fromUtf8(text)).isEmpty()) << text;
    }
    EXPECT_TRUE(HiveEquipment::parse(std::nullopt).isEmpty());
}

TEST(HiveEquipmentTest, CountsReadFromNumbersAndTextWithinTheirLimits) {
    struct Case {
        const char* json;
        EquipmentUnit unit;
        int count;
        BarLengthBand band = BarLengthBand::standard;
    };
    const Case cases[] = {
        {R"({"unit":"box","boxCount":"7"})", EquipmentUnit::box, 7},
        {R"({"unit":"box","boxCount":" 7 "})", EquipmentUnit::box, 7},
        {R"({"unit":"box","boxCount":2.5})", EquipmentUnit::box, 3},
        {R"({"unit":"box","boxCount":25})", EquipmentUnit::box, 20},
        {R"({"unit":"bar","barCount":75})", EquipmentUnit::bar, 60},
        {R"({"unit":"bar","barCount":12,"lengthBand":"LONG"})", EquipmentUnit::bar, 12},
        {R"({"unit":"bar","barCount":12,"lengthBand":"long"})", EquipmentUnit::bar, 12, BarLengthBand::long_},
        {R"({"unit":"bar","barCount":20,"lengthBand":"short"})", EquipmentUnit::bar, 20,
         BarLengthBand::short_},
    };
    for (const Case& c : cases) {
        const HiveEquipment e = HiveEquipment::parse(QString::fromUtf8(c.json));
        EXPECT_EQ(e.unit, c.unit) << c.json;
        EXPECT_EQ(c.unit == EquipmentUnit::box ? e.boxCount : e.barCount, c.count) << c.json;
        EXPECT_EQ(e.lengthBand, c.band) << c.json;
    }
}

TEST(HiveEquipmentTest, BoxesReadWithDefaultsAndLimits) {
    const HiveEquipment odd =
        HiveEquipment::parse(QStringLiteral(R"({"unit":"crate","boxes":[{"size":"deep"}]})"));
    EXPECT_EQ(odd, framedEquipment({equipmentBox(FrameSize::deep, 10, std::nullopt)}));

    const HiveEquipment limited = HiveEquipment::parse(QStringLiteral(
        R"({"unit":"frame","boxes":[{"size":"deep","frames":0},{"size":"huge","frames":5},)"
        R"({"size":"shallow","frames":99,"role":"super_"},{"size":"medium","frames":"x","role":"super"}]})"));
    EXPECT_EQ(limited, framedEquipment({equipmentBox(FrameSize::deep, 1, std::nullopt),
                                        equipmentBox(FrameSize::shallow, 60, HiveBoxRole::super_),
                                        equipmentBox(FrameSize::medium, 10, std::nullopt)}));

    QString many = QStringLiteral(R"({"unit":"frame","boxes":[)");
    for (int i = 0; i < 500; ++i)
        many += QStringLiteral(R"({"size":"deep"},)");
    many += QStringLiteral(R"({"size":"deep"}]})");
    EXPECT_EQ(HiveEquipment::parse(many).boxes.size(), std::size_t(HiveEquipment::kMaxBoxes));
}

TEST(HiveEquipmentTest, HoneyFiguresAndSupers) {
    EXPECT_DOUBLE_EQ(kTwoDeepOneSuper.honeyCapacityLb(), 155);
    EXPECT_NEAR(kTwoDeepOneSuper.lbPerFrameOfHoney(), 5.1667, 1e-4);
    EXPECT_EQ(kTwoDeepOneSuper.superBoxCount(), 1);

    const HiveBox deep = equipmentBox(FrameSize::deep, 10, HiveBoxRole::brood);
    const HiveBox medium = equipmentBox(FrameSize::medium, 10, HiveBoxRole::super_);
    struct Case {
        int wanted;
        std::size_t boxes;
    };
    for (const Case c : {Case{3, 5}, Case{-1, 2}, Case{50, 22}, Case{0, 2}}) {
        const HiveEquipment e = kTwoDeepOneSuper.withSuperCount(c.wanted);
        ASSERT_EQ(e.boxes.size(), c.boxes) << c.wanted;
        EXPECT_EQ(e.boxes[0], deep);
        EXPECT_EQ(e.boxes[1], deep);
        for (std::size_t i = 2; i < e.boxes.size(); ++i)
            EXPECT_EQ(e.boxes[i], medium);
    }
    const HiveEquipment noSupers =
        framedEquipment({equipmentBox(FrameSize::shallow, 8, std::nullopt)}).withSuperCount(2);
    EXPECT_EQ(noSupers, framedEquipment({equipmentBox(FrameSize::shallow, 8, std::nullopt), medium, medium}));
    EXPECT_TRUE(framedEquipment({medium}).withSuperCount(0).isEmpty());

    HiveEquipment warre;
    warre.unit = EquipmentUnit::box;
    warre.boxCount = 4;
    EXPECT_DOUBLE_EQ(warre.honeyCapacityLb(), 108);
    EXPECT_DOUBLE_EQ(warre.lbPerFrameOfHoney(), 6);
    EXPECT_EQ(warre.superBoxCount(), 0);
    EXPECT_EQ(warre.withSuperCount(3), warre);

    const HiveEquipment bars =
        HiveEquipment::parse(QStringLiteral(R"({"unit":"bar","barCount":20,"lengthBand":"short"})"));
    EXPECT_DOUBLE_EQ(bars.honeyCapacityLb(), 100);
    EXPECT_DOUBLE_EQ(HiveEquipment::empty().lbPerFrameOfHoney(), 6);
    EXPECT_DOUBLE_EQ(HiveEquipment::empty().honeyCapacityLb(), 0);
}

TEST(HiveEquipmentTest, WritesCompactJsonInKeyOrderAndReadsItBack) {
    EXPECT_EQ(
        kTwoDeepOneSuper.toJsonString(),
        QStringLiteral(
            R"({"unit":"frame","boxes":[{"size":"deep","frames":10,"role":"brood"},)"
            R"({"size":"deep","frames":10,"role":"brood"},{"size":"medium","frames":10,"role":"super_"}]})"));
    EXPECT_EQ(framedEquipment({equipmentBox(FrameSize::shallow, 8, std::nullopt)}).toJsonString(),
              QStringLiteral(R"({"unit":"frame","boxes":[{"size":"shallow","frames":8}]})"));
    HiveEquipment bars;
    bars.unit = EquipmentUnit::bar;
    bars.barCount = 12;
    bars.lengthBand = BarLengthBand::long_;
    EXPECT_EQ(bars.toJsonString(), QStringLiteral(R"({"unit":"bar","barCount":12,"lengthBand":"long"})"));
    HiveEquipment warre;
    warre.unit = EquipmentUnit::box;
    warre.boxCount = 4;
    EXPECT_EQ(warre.toJsonString(), QStringLiteral(R"({"unit":"box","boxCount":4})"));
    EXPECT_EQ(HiveEquipment::empty().toJsonString(), QStringLiteral(R"({"unit":"frame","boxes":[]})"));
    for (const HiveEquipment& e : {kTwoDeepOneSuper, bars, warre, HiveEquipment::empty()})
        EXPECT_EQ(HiveEquipment::parse(e.toJsonString()), e);
}

TEST(HiveEquipmentTest, UnitsAndSummaries) {
    EXPECT_EQ(HiveEquipment::unitForHiveType(HiveType::langstroth), EquipmentUnit::frame);
    EXPECT_EQ(HiveEquipment::unitForHiveType(HiveType::flow), EquipmentUnit::frame);
    EXPECT_EQ(HiveEquipment::unitForHiveType(HiveType::other), EquipmentUnit::frame);
    EXPECT_EQ(HiveEquipment::unitForHiveType(HiveType::warre), EquipmentUnit::box);
    EXPECT_EQ(HiveEquipment::unitForHiveType(HiveType::topBar), EquipmentUnit::bar);

    const AppLocalizations& l10n = AppLocalizations::ofOrTemplate();
    const auto parsed = [](const char* json) { return HiveEquipment::parse(QString::fromUtf8(json)); };
    EXPECT_EQ(describeEquipment(l10n, kTwoDeepOneSuper), QStringLiteral("2 deep + 1 medium \u00B7 10-frame"));
    EXPECT_EQ(describeEquipment(l10n, parsed(R"({"unit":"bar","barCount":20,"lengthBand":"short"})")),
              QStringLiteral("Top-bar \u00B7 20 bars (Short)"));
    EXPECT_EQ(describeEquipment(l10n, parsed(R"({"unit":"bar","barCount":1})")),
              QStringLiteral("Top-bar \u00B7 1 bar (Standard)"));
    EXPECT_EQ(describeEquipment(l10n, parsed(R"({"unit":"box","boxCount":1})")),
              QStringLiteral("Warr\u00E9 \u00B7 1 box"));
    EXPECT_EQ(describeEquipment(l10n, parsed(R"({"unit":"box","boxCount":4})")),
              QStringLiteral("Warr\u00E9 \u00B7 4 boxes"));
    EXPECT_EQ(describeEquipment(l10n, framedEquipment({equipmentBox(FrameSize::deep, 8, std::nullopt),
                                                       equipmentBox(FrameSize::deep, 10, std::nullopt)})),
              QStringLiteral("2 deep \u00B7 8-frame"));
    EXPECT_FALSE(describeEquipment(l10n, HiveEquipment::empty()));
}

} // namespace
} // namespace vd
