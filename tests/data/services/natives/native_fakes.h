/*
 * Answers taxa requests from a table that the tests fill. A search by name yields an id, and a
 * request for that id yields either the means at a place or the listed taxa, depending on whether
 * it carries a place_id. The handlers read the table when a request arrives, so a mutex guards it
 * against tests that add taxa meanwhile.
 */
#pragma once

// An iNaturalist taxa fake for the native tests: names found by "/taxa?q=", each with its
// establishment means at the user's state and its listed taxa.
#include "data/db/garden_database.h"
#include "data/services/inaturalist/inat_fakes.h"
#include "data/tables/inat_sync_state_table.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace vd::test {

inline constexpr int kStatePlace = 38;   // the user's state
inline constexpr int kCountyPlace = 901; // a county of it
inline constexpr int kCountryPlace = 1;

struct FakeTaxon {
    int id = 0;
    // Left empty, the place reply carries no means at all, which sends a classifier on to the
    // listed taxa.
    std::optional<QString> stateMeans = std::nullopt;
    QJsonArray listed = {};
};

// The ancestors tie a place to its region: a county with {1, 38} lies in state 38 and country 1.
// Left empty, just the display name hints at the country.
inline QJsonObject listedAt(int placeId, const char* means, const char* displayName = "Somewhere",
                            QJsonArray ancestors = {}) {
    return {{QStringLiteral("establishment_means"), means},
            {QStringLiteral("place"), QJsonObject{{QStringLiteral("id"), placeId},
                                                  {QStringLiteral("display_name"), displayName},
                                                  {QStringLiteral("ancestor_place_ids"), ancestors}}}};
}

class TaxaFake {
public:
    explicit TaxaFake(InatFakes& fakes)
        : m_fakes(fakes) {
        // The handler captures this, so the object has to stay where it is; its mutex member
        // already rules out copying and moving.
        fakes.handle(QStringLiteral("/taxa"), [this](const LocalHttpServer::Request& r) {
            QMutexLocker lock(&m_mutex);
            const auto found =
                m_taxa.constFind(r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
            // The match is exact and case-sensitive. An unknown name gets a normal reply with no
            // results, which is an answer and not a failure.
            if (found == m_taxa.constEnd())
                return InatFakes::body(results({}));
            return InatFakes::body(results({QJsonObject{{QStringLiteral("id"), found->id}}}));
        });
    }
    void add(const QString& name, FakeTaxon taxon) {
        QMutexLocker lock(&m_mutex);
        m_taxa[name] = taxon;
        const int id = taxon.id;
        // Released before calling into m_fakes, so that this thread never holds the mutex there
        // while a handler waits for it.
        lock.unlock();
        m_fakes.handle(QStringLiteral("/taxa/%1").arg(id), [this, id](const LocalHttpServer::Request& r) {
            QMutexLocker lock(&m_mutex);
            FakeTaxon t;
            // Searched by id at request time, so adding a name again with new data takes effect at
            // once. If two names share an id, the last in name order wins.
            for (const auto& each : m_taxa)
                if (each.id == id)
                    t = each;
            // The value of place_id is not looked at: any place gets the state's means.
            if (r.query.hasQueryItem(QStringLiteral("place_id"))) {
                QJsonObject result;
                if (t.stateMeans)
                    result[QStringLiteral("establishment_means")] =
                        QJsonObject{{QStringLiteral("establishment_means"), *t.stateMeans}};
                return InatFakes::body(results({result}));
            }
            return InatFakes::body(results({QJsonObject{{QStringLiteral("listed_taxa"), t.listed}}}));
        });
    }
    // Requests of "/taxa?q=<name>".
    int searches(const QString& name) const {
        int n = 0;
        // Requests for a single taxon have a longer path and are not counted, and the name must
        // equal the query exactly.
        for (const auto& r : m_fakes.server().requests())
            if (r.path == QLatin1String("/v1/taxa") &&
                r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded) == name)
                ++n;
        return n;
    }

private:
    InatFakes& m_fakes;
    mutable QMutex m_mutex;
    QMap<QString, FakeTaxon> m_taxa;
};

// The default id gives a row without a property; any other id also serves as the property's id.
// Passing std::nullopt as the state stores a row with no state place.
inline void addStateRow(GardenDatabase& db, const QString& id = QStringLiteral("singleton"),
                        std::optional<std::int64_t> state = kStatePlace) {
    db.inatSyncState().insert(InatSyncStateCompanion{.id = id,
                                                     .propertyId = id == QLatin1String("singleton")
                                                                       ? std::optional<QString>()
                                                                       : std::optional<QString>(id),
                                                     .statePlaceId = state});
}

} // namespace vd::test
