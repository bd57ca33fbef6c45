#include "data/preset_id_allocator.h"
#include "data/preset_ids.h"

#include <gtest/gtest.h>

using vd::PresetIdAllocator;
using vd::PresetIds;

TEST(PresetIds, SlugFollowsTheCatalogueRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tomato", "tomato"},
        {"Bell Pepper", "bell-pepper"},
        {"  Swiss chard (rainbow)  ", "swiss-chard-rainbow"},
        {"Pak--choi!!", "pak-choi"},
        {"Brussels_sprouts 2", "brussels-sprouts-2"},
        {"Café", "caf"},
        {"Jalapeño pepper", "jalape-o-pepper"},
        {"---", ""},
        {"", ""},
        {"西红柿", ""},
    };
    for (const auto& [name, slug] : cases)
        EXPECT_EQ(PresetIds::slug(QString::fromUtf8(name)), QString::fromLatin1(slug)) << name;
}

TEST(PresetIds, IdFormsOfTheCatalogue) {
    EXPECT_EQ(PresetIds::cropId("tomato"), QStringLiteral("preset-crop-tomato"));
    EXPECT_EQ(PresetIds::careTemplateId("tomato"), QStringLiteral("preset-tmpl-tomato"));
    EXPECT_EQ(PresetIds::placeholderVarietyId("tomato"), QStringLiteral("preset-var-tomato"));
    EXPECT_EQ(PresetIds::plainVarietyId("tomato", "San Marzano"),
              QStringLiteral("preset-var-tomato-san-marzano"));
    EXPECT_EQ(PresetIds::lifecycleRuleId("bell-pepper", 0), QStringLiteral("preset-clr-bell-pepper-0"));
}

TEST(PresetIdAllocator, KeepsPlainSlugsAndTagsOnlyEmptyOrClashingOnes) {
    PresetIdAllocator ids;
    EXPECT_EQ(ids.cropSlug("Tomato"), QStringLiteral("tomato"));
    EXPECT_EQ(ids.cropSlug(" tomato "), QStringLiteral("tomato")); // the same crop, the same id
    EXPECT_EQ(ids.cropSlug("Bell Pepper"), QStringLiteral("bell-pepper"));

    // "Bell-Pepper!" is another name with the same slug: it gets a tag instead of sharing the id.
    const QString clash = ids.cropSlug("Bell-Pepper!");
    EXPECT_TRUE(clash.startsWith(QStringLiteral("bell-pepper-"))) << clash.toStdString();
    EXPECT_EQ(clash.size(), QStringLiteral("bell-pepper-").size() + 8);
    EXPECT_EQ(ids.cropSlug("Bell-Pepper!"), clash);

    // Names without a-z/0-9 never give the bare prefix, and two of them do not meet.
    const QString chinese = ids.cropSlug(QString::fromUtf8("西红柿"));
    const QString arabic = ids.cropSlug(QString::fromUtf8("طماطم"));
    EXPECT_FALSE(chinese.isEmpty());
    EXPECT_NE(chinese, arabic);
    EXPECT_NE(PresetIds::cropId(chinese), QStringLiteral("preset-crop-"));

    // The tags depend on the name alone: another pass gives the same ids.
    PresetIdAllocator again;
    again.cropSlug("Bell Pepper");
    EXPECT_EQ(again.cropSlug("Bell-Pepper!"), clash);
    EXPECT_EQ(again.cropSlug(QString::fromUtf8("西红柿")), chinese);
}

TEST(PresetIdAllocator, VarietyIdsNeverMeetThePlaceholderOrEachOther) {
    PresetIdAllocator ids;
    const QString tomato = ids.cropSlug("Tomato");
    EXPECT_EQ(ids.varietyId(tomato, "San Marzano"), QStringLiteral("preset-var-tomato-san-marzano"));
    EXPECT_EQ(ids.varietyId(tomato, "san marzano"), QStringLiteral("preset-var-tomato-san-marzano"));
    const QString other = ids.varietyId(tomato, "San-Marzano?");
    EXPECT_NE(other, QStringLiteral("preset-var-tomato-san-marzano"));
    EXPECT_TRUE(other.startsWith(QStringLiteral("preset-var-tomato-san-marzano-")));

    const QString unnamed = ids.varietyId(tomato, QString::fromUtf8("«»"));
    EXPECT_NE(unnamed, PresetIds::placeholderVarietyId(tomato));
    EXPECT_NE(unnamed, QStringLiteral("preset-var-tomato-"));
    EXPECT_TRUE(unnamed.startsWith(QStringLiteral("preset-var-tomato-")));

    // Crop "a b" with variety "c" and crop "a" with variety "b c" have the same plain id.
    const QString ab = ids.cropSlug("A B");
    const QString a = ids.cropSlug("A");
    const QString first = ids.varietyId(ab, "C");
    const QString second = ids.varietyId(a, "B C");
    EXPECT_EQ(first, QStringLiteral("preset-var-a-b-c"));
    EXPECT_NE(second, first);
}
