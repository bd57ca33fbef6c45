#pragma once

#include "data/enums.h"
#include "data/services/natives/public/native_name_key.h"
#include "platform/latching_http_client.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// Whether a classifier found an answer for a name.
enum class NativeOutcomeKind { classified, notFound, noDistribution, httpError };

// One attempt's result; native, source and means only for `classified`.
struct NativeOutcome {
    NativeOutcomeKind kind = NativeOutcomeKind::notFound;
    std::optional<bool> native;
    std::optional<NativeSource> source;
    std::optional<QString> establishment; // lower-case

    static NativeOutcome classified(bool native, NativeSource source, std::optional<QString> establishment) {
        return {NativeOutcomeKind::classified, native, source, std::move(establishment)};
    }
    static NativeOutcome of(NativeOutcomeKind kind) { return {kind, {}, {}, {}}; }
    bool isClassified() const { return kind == NativeOutcomeKind::classified; }
};

// classifyAll's counts, one per outcome kind.
struct ClassifyReport {
    int classified = 0;
    int notFound = 0;
    int noDistribution = 0;
    int httpError = 0;
    // The Trefle self-test's message when the key did not work (Trefle is then left out).
    std::optional<QString> trefleProblem;

    int asked() const { return classified + notFound + noDistribution + httpError; }
    // Every planting asked about failed for want of an answer.
    bool nothingAnswered() const { return httpError > 0 && httpError == asked(); }
};

// resolveLatin's answer: all three absent unless the name was classified. `failed` tells an
// unanswered look-up (a service could not be reached or answered nonsense) from a name that no
// service knows, so callers never store a failure as an answer.
struct NativeResolution {
    std::optional<QString> establishment{};
    std::optional<bool> isNative{};
    std::optional<NativeSource> source{};
    bool failed = false;
};

// Decides whether a species is native to the user's area: iNaturalist (establishment means at
// the user's state and country), then Trefle (with the user's token), then FloraAPI (US only,
// with the user's key). Blocking; one object serves one run, and after the first unanswered
// request of a service it asks that service nothing more.
class NativeClassifier {
public:
    static constexpr const char* kInatService = "inaturalist";
    static constexpr const char* kTrefleService = "trefle";
    static constexpr const char* kFloraService = "floraapi";

    NativeClassifier(GardenDatabase& db, QString trefleToken,
                     std::optional<QString> floraapiKey = std::nullopt,
                     QString userCountry = QStringLiteral("US"));

    static HttpClientOptions inatOptions();
    static HttpClientOptions trefleOptions();
    static HttpClientOptions floraOptions();

    // Classifies the active place's (and legacy) active plantings that have no native flag yet.
    // Service failures are counted, never raised; a database failure raises.
    ClassifyReport classifyAll();
    // One latin name, nothing written. Never raises for a service failure.
    NativeResolution resolveLatin(const QString& latinName);

    // A "×" or a lone x between blanks.
    static bool _looksHybrid(const QString& name);

private:
    friend struct NativeClassifierTestAccess; // the tests drive single attempts

    // Null when the Trefle token works, else a message for the user.
    std::optional<QString> _selfTestTrefle();
    // The attempts, one service each.
    NativeOutcome _classifyViaInat(const QString& query);
    NativeOutcome _classifyViaTrefle(const QString& query);
    NativeOutcome _classifyViaFloraApi(const QString& query);
    // The services in order; a Trefle or FloraAPI failure raises.
    NativeOutcome _classify(const QString& query);
    // The outcome for a normalised name, with the genus tried when the species gives nothing;
    // a failure that escapes gives httpError.
    NativeOutcome _outcomeFor(const QString& query);

    void resolveUserCountry();
    bool floraUsable() const;
    bool trefleUsable() const { return !m_trefleToken.isEmpty() && !m_trefleRejected; }

    GardenDatabase& m_db;
    QString m_trefleToken;
    std::optional<QString> m_floraKey;
    QString m_userCountry;
    LatchingHttpClient m_inat;
    LatchingHttpClient m_trefle;
    LatchingHttpClient m_flora;
    bool m_trefleRejected = false;
    bool m_countryResolved = false;
    std::optional<std::int64_t> m_statePlaceId;
    std::optional<std::int64_t> m_countryPlaceId;
};

} // namespace vd
