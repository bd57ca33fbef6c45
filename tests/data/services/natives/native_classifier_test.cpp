/*
 * Checks how NativeClassifier turns a plant name into a native, introduced or undecided answer.
 * The base fixture pairs a temporary database, whose state row names the user's state, with a
 * local server that answers for iNaturalist, Trefle and FloraAPI. A test sets the replies, asks a
 * classifier, and compares the answer, often along with the recorded requests, since which service
 * is asked and how often is part of the behaviour. The derived fixture adds a place and plantings
 * for whole runs, whose results are read back from the database.
 */
#include "data/services/natives/native_classifier.h"

#include "data/services/natives/native_fakes.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {

// Forwards to classifier members that the tests call one step at a time. It stays outside the
// unnamed namespace below, because a type in there could not be named from another file.
struct NativeClassifierTestAccess {
    static QString normalizeQuery(const QString& name) { return nativeLookupQuery(name); }
    // Taking an rvalue lets a test pass the temporary that the fixture's classifier() returns. The
    // result comes back by value, so it outlives that temporary.
    static std::optional<QString> selfTestTrefle(NativeClassifier&& classifier) {
        return classifier._selfTestTrefle();
    }
    static NativeOutcome classifyViaInat(NativeClassifier&& classifier, const QString& query) {
        return classifier._classifyViaInat(query);
    }
    // Both overloads are needed: a named classifier does not bind to the && form, and a temporary
    // does not bind to this one.
    static NativeOutcome outcomeFor(NativeClassifier& classifier, const QString& query) {
        return classifier._outcomeFor(query);
    }
    static NativeOutcome outcomeFor(NativeClassifier&& classifier, const QString& query) {
        return classifier._outcomeFor(query);
    }
};

namespace {

using test::FakeTaxon;
using test::InatFakes;
using test::listedAt;

class NativeClassify : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the database is ready. The row gets
    // the id "singleton", no property and state place 38.
    NativeClassify() { test::addStateRow(m_db.db()); }
    GardenDatabase& db() { return m_db.db(); }
    // By default neither a Trefle token nor a FloraAPI key is passed. Each call builds a new
    // classifier, so a test about what is remembered between look-ups has to keep one in a
    // variable.
    NativeClassifier classifier(QString trefle = {}, std::optional<QString> flora = std::nullopt,
                                QString country = QStringLiteral("US")) {
        return NativeClassifier(db(), std::move(trefle), std::move(flora), std::move(country));
    }
    // The search bodies must name id 11 when a plant body is given, because the detail route is
    // fixed to that id. Without a plant body the detail route is left as an earlier call set it.
    void trefle(const char* searchBody, const char* plantBody = nullptr) {
        m_fakes.server().on(QStringLiteral("/trefle/plants/search"), {.body = searchBody});
        if (plantBody)
            m_fakes.server().on(QStringLiteral("/trefle/plants/11"), {.body = plantBody});
    }
    // Counts searches and detail requests alike, by path prefix. The cast is there because this
    // method is const while server() is called on a non-const object; the fixture itself is not
    // const.
    int trefleRequests() const {
        int n = 0;
        for (const auto& r : const_cast<InatFakes&>(m_fakes).server().requests())
            n += r.path.startsWith(QLatin1String("/trefle")) ? 1 : 0;
        return n;
    }

    test::TempDatabase m_db;
    InatFakes m_fakes;
    // Keeps a reference to m_fakes and registers handlers on it while being built, so it has to be
    // declared after it.
    test::TaxaFake m_taxa{m_fakes};
};

TEST(NativeClassifierNames, NormalisingDropsQuotesCultivarsAndRankParts) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Two rows show where cutting stops: "Prunus ssp." has nothing after its rank mark and stays
    // whole, and "'Only'" stays because dropping the quoted part would leave no name to look up.
    // The strings go through fromUtf8 because of the curly quotes.
    for (const Case& c : {Case{"Echinacea purpurea 'Magnus' (coneflower)", "Echinacea purpurea"},
                          Case{"Rosa rugosa var. alba", "Rosa rugosa"},
                          Case{"Allium cepa \u2018Red Baron\u2019", "Allium cepa"},
                          Case{"Malus  domestica \u201CHoneycrisp\u201D", "Malus domestica"},
                          Case{"Rosa rugosa VAR. alba", "Rosa rugosa"}, Case{"Prunus ssp.", "Prunus ssp."},
                          Case{"'Only'", "'Only'"}, Case{"  Salvia   officinalis ", "Salvia officinalis"}})
        EXPECT_EQ(NativeClassifierTestAccess::normalizeQuery(QString::fromUtf8(c.in)),
                  QString::fromUtf8(c.out))
            << c.in;
    // The key is the normalised query in lower case, so spellings that differ in case share one
    // key.
    EXPECT_EQ(nativeLookupKey(QStringLiteral("Rosa Rugosa var. alba")), QStringLiteral("rosa rugosa"));
}

TEST(NativeClassifierNames, HybridsHaveATimesSignOrALoneX) {
    // The mark counts at the start, in the middle or at the end of the name, and the letter counts
    // in either case.
    for (const char* name : {"Mentha \u00D7 piperita", "Mentha x piperita", "X Chitalpa", "Abelia X"})
        EXPECT_TRUE(NativeClassifier::_looksHybrid(QString::fromUtf8(name))) << name;
    // An x inside a word is no mark: "Xanthium" starts with one and "Ilex" ends with one.
    for (const char* name : {"Xanthium strumarium", "Ilex opaca", "Rosa rugosa"})
        EXPECT_FALSE(NativeClassifier::_looksHybrid(QString::fromUtf8(name))) << name;
}

TEST_F(NativeClassify, AStateLevelMeansDecidesWithoutListedTaxa) {
    m_taxa.add(QStringLiteral("Solanum lycopersicum"),
               {.id = 10, .stateMeans = QStringLiteral("introduced")});
    const auto r = classifier().resolveLatin(QStringLiteral("Solanum lycopersicum"));
    // isNative is an optional, so comparing it with false demands a stored false; an undecided
    // answer would fail here.
    EXPECT_EQ(r.isNative, false);
    EXPECT_EQ(r.establishment, QStringLiteral("introduced"));
    EXPECT_EQ(r.source, NativeSource::inaturalist);
    // The state's means come from the same path with a place_id query. Just the bare path, which
    // serves the listed taxa, is therefore matched as a whole string.
    for (const auto& asked : m_fakes.asked())
        EXPECT_FALSE(asked == QLatin1String("/v1/taxa/10")) << "listed taxa were read";
}

TEST_F(NativeClassify, ListedTaxaDecideByRegionThenByCountry) {
    // Native in a county of the user's state.
    m_taxa.add(
        QStringLiteral("Ilex opaca"),
        {.id = 20,
         .listed = {listedAt(test::kCountyPlace, "Native", "Travis, TX, US", {1, test::kStatePlace})}});
    // Native only in another state, introduced somewhere in the US.
    m_taxa.add(QStringLiteral("Lonicera japonica"),
               {.id = 21,
                .listed = {listedAt(77, "native", "Elsewhere, US", {1, 77}),
                           listedAt(78, "introduced", "Harris, TX, US", {1, 78})}});
    // Listed outside the US, with no ancestors that tie it to the state or the country, so it must
    // not count for either.
    m_taxa.add(QStringLiteral("Poa annua"),
               {.id = 22, .listed = {listedAt(79, "introduced", "Ontario, CA")}});
    auto c = classifier();
    const auto holly = c.resolveLatin(QStringLiteral("Ilex opaca"));
    // County 901 has state 38 among its ancestors, which makes this a regional match. The listing
    // says "Native", and the answer comes back in lower case.
    EXPECT_EQ(holly.isNative, true);
    EXPECT_EQ(holly.establishment, QStringLiteral("native"));
    const auto honeysuckle = c.resolveLatin(QStringLiteral("Lonicera japonica"));
    // Neither place has 38 as an ancestor, so the country decides. There the introduced listing
    // wins over the native one, since native in another state does not make the plant native for
    // this user.
    EXPECT_EQ(honeysuckle.isNative, false);
    EXPECT_EQ(honeysuckle.establishment, QStringLiteral("introduced"));
    const auto grass = c.resolveLatin(QStringLiteral("Poa annua"));
    // Here the optional itself is tested: it must be empty, where a stored false would fail. The
    // failed flag stays off because the service did reply; it just had nothing usable.
    EXPECT_FALSE(grass.isNative);
    EXPECT_FALSE(grass.failed);
}

TEST_F(NativeClassify, TheCountryPlaceOfTheStateDecidesWhatIsDomestic) {
    // The ancestor with admin_level 0 is the country. Its id, 1, is what the listing's ancestors
    // are matched with.
    m_fakes.json(
        QStringLiteral("/places/38"),
        test::results({QJsonObject{
            {QStringLiteral("ancestors"), QJsonArray{QJsonObject{{QStringLiteral("id"), test::kCountryPlace},
                                                                 {QStringLiteral("admin_level"), 0}}}}}}));
    // The display name does not end in ", US", but the place lies in the country.
    m_taxa.add(QStringLiteral("Poa annua"),
               {.id = 22, .listed = {listedAt(79, "naturalized", "Somewhere odd", {test::kCountryPlace})}});
    // One classifier serves both look-ups, so the single request for place 38 counted below shows
    // that the country is remembered between them.
    auto c = classifier();
    EXPECT_EQ(c.resolveLatin(QStringLiteral("Poa annua")).isNative, false);
    c.resolveLatin(QStringLiteral("Poa annua"));
    EXPECT_EQ(m_fakes.count(QStringLiteral("/places/38")), 1);
}

TEST_F(NativeClassify, AHybridIsNeverNative) {
    // The fake calls the hybrid native on purpose: if the service's word were taken, isNative
    // would be true and the test would fail.
    m_taxa.add(QStringLiteral("Mentha \u00D7 piperita"), {.id = 30, .stateMeans = QStringLiteral("native")});
    const auto r = classifier().resolveLatin(QStringLiteral("Mentha \u00D7 piperita"));
    EXPECT_EQ(r.isNative, false);
    EXPECT_EQ(r.source, NativeSource::inaturalist);
    EXPECT_FALSE(r.establishment);
}

TEST_F(NativeClassify, ACultivarIsAskedAsItsSpeciesAndThenAsItsGenus) {
    // Just the genus is known to the fake. The search for "Allium cepa" comes back empty, which
    // leads to the second search, for "Allium", and its answer is used for the cultivar.
    m_taxa.add(QStringLiteral("Allium"), {.id = 40, .stateMeans = QStringLiteral("native")});
    const auto r = classifier().resolveLatin(QStringLiteral("Allium cepa 'Red Baron'"));
    EXPECT_EQ(r.isNative, true);
    EXPECT_EQ(m_taxa.searches(QStringLiteral("Allium cepa")), 1);
    EXPECT_EQ(m_taxa.searches(QStringLiteral("Allium")), 1);
}

TEST_F(NativeClassify, ServicesAreAskedInOrderAndTheBestNonAnswerWins) {
    // Taxon known to iNaturalist without distribution; Trefle does not know it.
    m_taxa.add(QStringLiteral("Carex one"), {.id = 50});
    // iNaturalist gives noDistribution and Trefle then finds nothing. The later, weaker result
    // must not replace the earlier one.
    trefle(R"({"data":[]})");
    EXPECT_EQ(
        NativeClassifierTestAccess::outcomeFor(classifier(QStringLiteral("tok")), QStringLiteral("Carex one"))
            .kind,
        NativeOutcomeKind::noDistribution);
    // Not on iNaturalist; Trefle knows the plant but not where it is native.
    trefle(R"({"data":[{"id":11}]})", R"({"data":{"distributions":{}}})");
    // The reverse case: the better non-answer now comes from the second service. The check that
    // follows asks iNaturalist alone and gets notFound, so noDistribution can only have come from
    // Trefle.
    EXPECT_EQ(
        NativeClassifierTestAccess::outcomeFor(classifier(QStringLiteral("tok")), QStringLiteral("Carex two"))
            .kind,
        NativeOutcomeKind::noDistribution);
    EXPECT_EQ(NativeClassifierTestAccess::classifyViaInat(classifier(QStringLiteral("tok")),
                                                          QStringLiteral("Carex two"))
                  .kind,
              NativeOutcomeKind::notFound);
}

TEST_F(NativeClassify, TrefleAndFloraApiAnswerWhenINaturalistCannot) {
    // No taxon is added to the fake, so iNaturalist replies with an empty result and the choice
    // passes on to Trefle.
    trefle(R"({"data":[{"id":11}]})",
           R"({"data":{"distributions":{"native":[{"name":"Texas"},{"name":"Southeastern U.S.A."}]}}})");
    auto viaTrefle = classifier(QStringLiteral("tok")).resolveLatin(QStringLiteral("Quercus texana"));
    EXPECT_EQ(viaTrefle.isNative, true);
    EXPECT_EQ(viaTrefle.source, NativeSource::trefle);
    // Trefle takes its token as a query item, while FloraAPI further down takes its key in a
    // header.
    EXPECT_EQ(m_fakes.server().lastRequest()->query.queryItemValue(QStringLiteral("token")),
              QStringLiteral("tok"));

    // An empty search result replaces the earlier route, so Trefle no longer knows any plant and
    // FloraAPI gets its turn. Its is_native of false also has to yield the establishment
    // "introduced".
    trefle(R"({"data":[]})");
    m_fakes.server().on(QStringLiteral("/flora/plants"), {.body = R"({"data":[{"is_native":false}]})"});
    auto viaFlora =
        classifier(QStringLiteral("tok"), QStringLiteral("fk")).resolveLatin(QStringLiteral("Poa pratensis"));
    EXPECT_EQ(viaFlora.isNative, false);
    EXPECT_EQ(viaFlora.source, NativeSource::floraapi);
    EXPECT_EQ(viaFlora.establishment, QStringLiteral("introduced"));
    EXPECT_EQ(m_fakes.server().lastRequest()->header("x-api-key"), QByteArray("fk"));

    // A FloraAPI entry without "is_native" ends the choice without a genus try.
    m_fakes.server().clearRequests();
    m_fakes.server().on(QStringLiteral("/flora/plants"), {.body = R"({"data":[{"name":"x"}]})"});
    auto c = classifier({}, QStringLiteral("fk"));
    EXPECT_EQ(NativeClassifierTestAccess::outcomeFor(c, QStringLiteral("Poa y")).kind,
              NativeOutcomeKind::noDistribution);
}

TEST_F(NativeClassify, WithoutATrefleTokenOutsideTheUsOnlyINaturalistIsAsked) {
    // This route would answer "native" if it were asked, and a key is supplied too, so the country
    // "DE" is what keeps FloraAPI out.
    m_fakes.server().on(QStringLiteral("/flora/plants"), {.body = R"({"data":[{"is_native":true}]})"});
    classifier({}, QStringLiteral("fk"), QStringLiteral("DE")).resolveLatin(QStringLiteral("Poa annua"));
    for (const auto& asked : m_fakes.asked())
        EXPECT_TRUE(asked.startsWith(QLatin1String("/v1/"))) << asked.toStdString();
}

TEST_F(NativeClassify, TheTrefleSelfTestSaysWhatWentWrongWithoutTheToken) {
    struct Case {
        test::LocalHttpServer::Route route;
        QString message;
    };
    // An empty message stands for success: the self-test's empty optional becomes an empty string
    // through value_or, which lets one comparison serve both outcomes.
    const std::vector<Case> cases{
        {{.status = 200, .body = "{}"}, {}},
        {{.status = 401},
         QStringLiteral(
             "Trefle rejected your API key (HTTP 401). Check Settings → API keys → Trefle and re-paste it.")},
        {{.status = 429},
         QStringLiteral("Trefle rate-limited the request (HTTP 429). Try again in a minute.")},
        {{.status = 502}, QStringLiteral("Trefle returned HTTP 502. The API may be down.")},
    };
    for (const auto& c : cases) {
        m_fakes.server().on(QStringLiteral("/trefle/plants/search"), c.route);
        EXPECT_EQ(NativeClassifierTestAccess::selfTestTrefle(classifier(QStringLiteral("secret-token")))
                      .value_or(QString()),
                  c.message);
    }
    // The connection is dropped without any HTTP status. The text after the prefix is not
    // compared, but it must not hold the token, which is part of the request URL and could slip in
    // with a network error.
    m_fakes.server().on(QStringLiteral("/trefle/plants/search"), {.drop = true});
    const QString offline =
        NativeClassifierTestAccess::selfTestTrefle(classifier(QStringLiteral("secret-token")))
            .value_or(QString());
    EXPECT_TRUE(offline.startsWith(QLatin1String("Could not reach Trefle: "))) << offline.toStdString();
    EXPECT_FALSE(offline.contains(QLatin1String("secret-token")));
}

class NativeClassifyAll : public NativeClassify {
protected:
    // The base constructor has already stored the row without a property. This adds a second one
    // tied to "home", also with state place 38.
    NativeClassifyAll() {
        test::addProfile(db());
        test::addPlace(db(), QStringLiteral("home"));
        test::addStateRow(db(), QStringLiteral("home"));
    }
    // Passing std::nullopt as the property makes a legacy planting, one that belongs to no place.
    void plant(const QString& id, const QString& varietyId,
               std::optional<QString> property = QStringLiteral("home")) {
        test::addPlantRow(db(), {.id = id, .varietyId = varietyId, .propertyId = property});
    }
};

TEST_F(NativeClassifyAll, WritesAnswersToTheActivePlacesAndLegacyPlantingsOnly) {
    test::addPlantCrop(db(), {.id = QStringLiteral("bee"), .name = QStringLiteral("Bee balm")});
    test::addPlantCrop(db(), {.id = QStringLiteral("tom"),
                              .name = QStringLiteral("Tomato"),
                              .latinName = QStringLiteral("Solanum lycopersicum")});
    // The variety name must not be what is asked: "tom-a" is looked up by its crop's Latin name.
    // "Bee balm" has no Latin name, so there the crop's name is used.
    test::addPlantVariety(db(), QStringLiteral("tom-a"), QStringLiteral("tom"), QStringLiteral("Brandywine"));
    test::addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"),
                   1'600'000'000); // older: not the active place
    m_taxa.add(QStringLiteral("Bee balm"), {.id = 60, .stateMeans = QStringLiteral("native")});
    m_taxa.add(QStringLiteral("Solanum lycopersicum"),
               {.id = 61, .stateMeans = QStringLiteral("introduced")});
    plant(QStringLiteral("p1"), QStringLiteral("bee-unspec")); // "Unspecified": the crop's name
    plant(QStringLiteral("p2"), QStringLiteral("tom-a"));
    plant(QStringLiteral("p3"), QStringLiteral("tom-a"), std::nullopt);
    plant(QStringLiteral("p4"), QStringLiteral("tom-a"), QStringLiteral("farm"));

    const ClassifyReport report = classifier().classifyAll();
    // p1, p2 and p3 count. p4 lies on the farm, which is not the active place, so its isNative has
    // to remain empty rather than false.
    EXPECT_EQ(report.classified, 3);
    EXPECT_EQ(test::plantingOf(db(), QStringLiteral("p1")).isNative, true);
    EXPECT_EQ(test::plantingOf(db(), QStringLiteral("p1")).nativeEstablishment, QStringLiteral("native"));
    EXPECT_EQ(test::plantingOf(db(), QStringLiteral("p2")).isNative, false);
    EXPECT_EQ(test::plantingOf(db(), QStringLiteral("p2")).nativeSource, NativeSource::inaturalist);
    EXPECT_EQ(test::plantingOf(db(), QStringLiteral("p3")).isNative, false);
    EXPECT_FALSE(test::plantingOf(db(), QStringLiteral("p4")).isNative);
    // p2 and p3 share a species, and one search has to serve both.
    EXPECT_EQ(m_taxa.searches(QStringLiteral("Solanum lycopersicum")), 1);
}

TEST_F(NativeClassifyAll, ManyPlantingsOfFewSpeciesAskEachSpeciesOnce) {
    for (int s = 0; s < 150; ++s) {
        const QString crop = QStringLiteral("c%1").arg(s);
        test::addPlantCrop(db(),
                           {.id = crop, .name = crop, .latinName = QStringLiteral("Genus species%1").arg(s)});
        m_taxa.add(QStringLiteral("Genus species%1").arg(s),
                   {.id = 1000 + s, .stateMeans = QStringLiteral("native")});
    }
    // One transaction spares a commit for each of the 1000 rows. With p % 150, species 0 to 99 get
    // seven plantings each and species 100 to 149 get six.
    db().transaction([&] {
        for (int p = 0; p < 1000; ++p)
            plant(QStringLiteral("p%1").arg(p), QStringLiteral("c%1-unspec").arg(p % 150));
    });
    const ClassifyReport report = classifier().classifyAll();
    EXPECT_EQ(report.classified, 1000);
    // One search and one state look-up per species, the country once.
    EXPECT_EQ(m_fakes.count(QStringLiteral("/taxa")), 150);
    // That is 150 searches, 150 state look-ups and 1 country request, 301 in all, however many
    // plantings there are.
    EXPECT_EQ(m_fakes.total(), 150 * 2 + 1);
}

TEST_F(NativeClassifyAll, OfflineEveryPlantingCountsAsAnErrorAfterOneUnansweredRequest) {
    m_fakes.dropEverything({QStringLiteral("/v1/places/38"), QStringLiteral("/v1/taxa")});
    test::addPlantCrop(db(), {.id = QStringLiteral("a"), .name = QStringLiteral("Aster")});
    test::addPlantCrop(db(), {.id = QStringLiteral("b"), .name = QStringLiteral("Bluestem")});
    plant(QStringLiteral("p1"), QStringLiteral("a-unspec"));
    plant(QStringLiteral("p2"), QStringLiteral("b-unspec"));
    const ClassifyReport report = classifier().classifyAll();
    // Both plantings are counted, although the second species is not asked about once the first
    // request has gone unanswered.
    EXPECT_EQ(report.httpError, 2);
    EXPECT_LE(m_fakes.total(), 2); // one unanswered request, which Qt tries once more
    EXPECT_FALSE(test::plantingOf(db(), QStringLiteral("p1")).isNative);
}

TEST_F(NativeClassifyAll, ARejectedTrefleKeyLeavesTrefleOutOfTheRun) {
    m_fakes.server().on(QStringLiteral("/trefle/plants/search"), {.status = 401});
    test::addPlantCrop(db(), {.id = QStringLiteral("a"), .name = QStringLiteral("Aster")});
    plant(QStringLiteral("p1"), QStringLiteral("a-unspec"));
    const ClassifyReport report = classifier(QStringLiteral("bad")).classifyAll();
    EXPECT_TRUE(report.trefleProblem);
    // iNaturalist does not know "Aster" either, so the planting ends as not found and not as an
    // error: a rejected key does not stop the run.
    EXPECT_EQ(report.notFound, 1);
    // The one request is the one that met the 401; no further request goes to Trefle after it.
    EXPECT_EQ(trefleRequests(), 1);
}

} // namespace
} // namespace vd
