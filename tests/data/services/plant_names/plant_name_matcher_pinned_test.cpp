// Every candidate and score of a set of names against a large catalogue, pinned, so a faster
// matcher is known to give exactly what the plain one gave.
#include "data/services/plant_names/public/plant_name_matcher.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace vd {
namespace {

const char* kWords[] = {"red",   "giant", "early", "sweet", "dwarf", "golden", "wild",  "winter",
                        "black", "white", "long",  "round", "hardy", "purple", "green", "summer"};

// The bench's synthetic crops, then real ones with the forms a catalogue holds.
std::vector<MatchableCrop> largeCatalogue() {
    std::vector<MatchableCrop> crops;
    for (int i = 0; i < 600; ++i)
        crops.push_back(
            {QStringLiteral("c%1").arg(i),
             QStringLiteral("%1 %2 %3")
                 .arg(QLatin1String(kWords[i % 16]), QLatin1String(kWords[(i / 16) % 16]))
                 .arg(i),
             i % 5 ? std::optional<QString>(QStringLiteral("Genus species%1").arg(i)) : std::nullopt,
             i % 3 != 0});
    const std::pair<const char*, const char*> real[] = {{"Tomato", "Solanum lycopersicum"},
                                                        {"Cherry Tomato", nullptr},
                                                        {"Zucchini", "Cucurbita pepo"},
                                                        {"Sweet Potato", "Ipomoea batatas"},
                                                        {"Potato", "Solanum tuberosum"},
                                                        {"Pepper", "Capsicum annuum"},
                                                        {"Bean", nullptr},
                                                        {"Pea", "Pisum sativum"},
                                                        {"Lettuce", "Lactuca sativa"},
                                                        {"Scallion", nullptr},
                                                        {"Arugula", "Eruca vesicaria"},
                                                        {"Okra", "Abelmoschus esculentus"},
                                                        {"Chili Pepper", nullptr},
                                                        {"Bell Pepper", nullptr},
                                                        {"Pepper", nullptr},
                                                        {"Strawberries", "Fragaria ananassa"},
                                                        {"Crème Fraîche Herb", nullptr},
                                                        {"Bok Choy", nullptr},
                                                        {"Pak Choi", nullptr},
                                                        {"Eggplant", "Solanum melongena"},
                                                        {"Swiss Chard", nullptr},
                                                        {"Cantaloupe", nullptr},
                                                        {"Peanut", "Arachis hypogaea"},
                                                        {"Cilantro", "Coriandrum sativum"}};
    int n = 0;
    for (const auto& [name, latin] : real)
        crops.push_back({QStringLiteral("r%1").arg(n++), QString::fromUtf8(name),
                         latin ? std::optional<QString>(QString::fromLatin1(latin)) : std::nullopt, true});
    return crops;
}

struct PinnedCase {
    const char* typed;
    const char* latinColumn;
    MatchTier tier;
    const char* cropName;
    const char* variety; // "" for none
    int candidates;
    const char* fingerprint; // of every candidate id and score, in order
};

const char* tierName(MatchTier tier) {
    switch (tier) {
    case MatchTier::matched:
        return "matched";
    case MatchTier::guessed:
        return "guessed";
    case MatchTier::unmatched:
        return "unmatched";
    }
    return "";
}

QString fingerprintOf(const PlantMatch& m) {
    QByteArray all;
    for (const CropCandidate& c : m.candidates)
        all += c.crop.id.toUtf8() + ':' + QByteArray::number(c.score, 'f', 9) + ';';
    return QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha256).toHex().left(16));
}

TEST(PlantNameMatcherPinned, ALargeCatalogueGivesThePinnedCandidates) {
    const PinnedCase cases[] = {
        {"Sweet Giant 1234s", nullptr, MatchTier::unmatched, "Sweet Giant 1234s", "", 71, "f85d5ed7e69361c5"},
        {"red giant 17", nullptr, MatchTier::unmatched, "Red Giant 17", "", 69, "c6d0b8a2c386530e"},
        {"Organic Heirloom Roma Tomato Seeds", nullptr, MatchTier::matched, "Tomato", "Roma", 3,
         "bc392e3093647d34"},
        {"Courgette", nullptr, MatchTier::matched, "Zucchini", "", 1, "29192dbd0657f079"},
        {"Tomato (Solanum lycopersicum)", nullptr, MatchTier::matched, "Tomato", "", 3, "30d83849a87a9e2b"},
        {"Cherry Tomatoes", nullptr, MatchTier::matched, "Cherry Tomato", "", 3, "9ded5fc90a9709ab"},
        {"tomatoe", nullptr, MatchTier::guessed, "Tomato", "", 2, "e2da9306b66d4600"},
        {"Sweet Potatoes", nullptr, MatchTier::matched, "Sweet Potato", "", 20, "7587083accfd45f1"},
        {"potato", nullptr, MatchTier::matched, "Potato", "", 3, "d0efa122bc32815a"},
        {"Bell Peppers", nullptr, MatchTier::matched, "Bell Pepper", "", 4, "19e4158c751f0a3f"},
        {"peper", nullptr, MatchTier::unmatched, "Peper", "", 3, "5654324a246a323c"},
        // Another name of the crop, whole: no variety split off it.
        {"Spring Onion", nullptr, MatchTier::matched, "Scallion", "", 1, "c5cc79274e514112"},
        {"Lady Finger", nullptr, MatchTier::matched, "Okra", "", 1, "632aff845c58159e"},
        {"Aubergine Black Beauty", nullptr, MatchTier::matched, "Eggplant", "Black Beauty", 3,
         "c38e1b0ea54e1025"},
        {"Strawberry", nullptr, MatchTier::matched, "Strawberries", "", 1, "b8b55cb8d9418f7b"},
        // Accents off, the crop's whole name; two words run together, the crop itself.
        {"creme fraiche herb", nullptr, MatchTier::matched, "Crème Fraîche Herb", "", 1, "bb0ef157a06b0d75"},
        {"bokchoy", nullptr, MatchTier::matched, "Bok Choy", "", 2, "3f38e63242353122"},
        {"Pak-Choi", nullptr, MatchTier::matched, "Pak Choi", "", 2, "00a3a18a06fdb5e9"},
        {"Silverbeet", nullptr, MatchTier::guessed, "Swiss Chard", "", 1, "870519d0ba2557d1"},
        {"Rockmelon", nullptr, MatchTier::matched, "Cantaloupe", "", 1, "5f8e24763c1057cb"},
        {"Groundnut", nullptr, MatchTier::matched, "Peanut", "", 3, "d6083f90022b49a0"},
        {"Coriander Slow Bolt", nullptr, MatchTier::matched, "Cilantro", "Slow Bolt", 1, "f8e86fd6d9423b03"},
        {"golden wild 21", nullptr, MatchTier::guessed, "golden wild 101", "21", 51, "f1edcf13efbfe8c2"},
        {"winter black 130", nullptr, MatchTier::matched, "winter black 135", "130", 62, "c17433b4292f6e9d"},
        {"Mystery", nullptr, MatchTier::unmatched, "Mystery", "", 0, "e3b0c44298fc1c14"},
        {"F1 Hybrid Mix", nullptr, MatchTier::unmatched, "F1 Hybrid Mix", "", 0, "e3b0c44298fc1c14"},
        {"Solanum tuberosum", nullptr, MatchTier::matched, "Potato", "", 3, "3fc0367d02e3ef0f"},
        {"Yellow Pear", "Solanum lycopersicum", MatchTier::matched, "Tomato", "Yellow Pear", 3,
         "bb629c527d4a581d"},
        {"Unknown", "Genus species42", MatchTier::matched, "long early 42", "Unknown", 480,
         "3cde99c30d12332c"},
        {"green summer", nullptr, MatchTier::unmatched, "Green Summer", "", 35, "221501e0333e33a4"},
        {"hardy purple 599", nullptr, MatchTier::unmatched, "Hardy Purple 599", "", 55, "4b690a692d625f7a"},
        {"Crème Brûlée", nullptr, MatchTier::unmatched, "Crème Brûlée", "", 1, "494f3db0d4d38dca"},
        {"   ", nullptr, MatchTier::unmatched, "", "", 0, "e3b0c44298fc1c14"},
        {"Bean", nullptr, MatchTier::matched, "Bean", "", 3, "5a507fb40f1821e0"},
        {"Beans Provider", nullptr, MatchTier::matched, "Bean", "Provider", 2, "38f8a3211f9448b1"},
    };
    const PlantNameMatcher matcher(largeCatalogue());
    for (const PinnedCase& c : cases) {
        const PlantMatch m = matcher.match(
            QString::fromUtf8(c.typed),
            c.latinColumn ? std::optional<QString>(QString::fromUtf8(c.latinColumn)) : std::nullopt);
        const QString got =
            QStringLiteral("    {\"%1\", %2, MatchTier::%3, \"%4\", \"%5\", %6, \"%7\"},")
                .arg(QString::fromUtf8(c.typed),
                     c.latinColumn ? QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.latinColumn))
                                   : QStringLiteral("nullptr"),
                     QString::fromLatin1(tierName(m.tier)), m.cropName, m.varietyName.value_or(QString()))
                .arg(m.candidates.size())
                .arg(fingerprintOf(m));
        SCOPED_TRACE(got.toStdString());
        if (qEnvironmentVariableIsSet("VD_PRINT_PINNED"))
            std::printf("%s\n", got.toUtf8().constData());
        EXPECT_EQ(m.tier, c.tier);
        EXPECT_EQ(m.cropName, QString::fromUtf8(c.cropName));
        EXPECT_EQ(m.varietyName.value_or(QString()), QString::fromUtf8(c.variety));
        EXPECT_EQ(int(m.candidates.size()), c.candidates);
        EXPECT_EQ(fingerprintOf(m), QString::fromLatin1(c.fingerprint));
    }
}

} // namespace
} // namespace vd
