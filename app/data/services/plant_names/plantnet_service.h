#pragma once

#include "data/services/plant_names/public/plantnet_result.h"
#include "platform/http_client.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

class QJsonObject;
class QJsonValue;

namespace vd {

// What the service refused: its own message, or the status it answered with.
class PlantNetException : public std::runtime_error {
public:
    explicit PlantNetException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}
    const QString& message() const { return m_message; }
    QString toString() const { return QStringLiteral("PlantNetException: ") + m_message; }

private:
    QString m_message;
};

// Names the species in one to five photos through the Pl@ntNet identification service, with the
// user's own key (sent in the query, so no error text carries it). Blocking: run it off the UI
// thread. Argument errors (std::invalid_argument) come before any request; PlantNetException for
// what the service refuses; HttpError for network failures and time-outs as they come.
class PlantNetService {
public:
    static constexpr const char* kService = "plantnet";
    static constexpr int kMaxImages = 5;

    PlantNetService();
    explicit PlantNetService(HttpClient client);

    PlantNetResult identify(const QString& key, const QStringList& imageFiles,
                            std::shared_ptr<HttpCancelToken> cancel = {}) const;

    // The species answer's body read into a result.
    static PlantNetResult parse(const QJsonDocument& body);
    // A text of an answer, trimmed; empty when absent. Throws on a value that is not text.
    static QString answerText(const QJsonValue& value);
    // A match's score; 0 when absent. Throws on one that is not a number.
    static double answerScore(const QJsonObject& object);
    static HttpClient defaultClient();

private:
    HttpClient m_client;
};

// The multipart form Pl@ntNet takes: per image a file part "images" and a text part "organs" =
// "auto". Shared by the species and the disease identification.
struct PlantNetForm {
    QByteArray contentType; // with its boundary
    QByteArray body;
    static PlantNetForm build(const QStringList& imageFiles);
};

// Sends one identification POST to `path` and returns the answer's JSON, raising PlantNetException
// for a refused call or an empty answer.
QJsonDocument postPlantNetForm(const HttpClient& client, const QString& path, const QString& key,
                               const QStringList& imageFiles, std::shared_ptr<HttpCancelToken> cancel);

} // namespace vd
