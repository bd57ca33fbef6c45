/*
 * Builds the multipart form, posts it and reads the species answer. identify passes the photos
 * through postPlantNetForm, which checks their number, has PlantNetForm::build read them into
 * memory, sends the request and turns refusals into exceptions; parse then reads the JSON. The
 * form, the post, the default client and the two answer readers also serve the disease
 * identification, so a change to them affects both.
 */
#include "data/services/plant_names/plantnet_service.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace vd {

namespace {

// The last segment of a path, after the last slash or backslash.
QString fileNameOf(const QString& path) {
    // lastIndexOf gives -1 when nothing is found, so a bare "rose.jpg" is returned whole from
    // position 0, and "a/rose.jpg" is cut after index 1.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Makes a file name fit between the quotes of a header line.
QByteArray quotedName(const QString& name) {
    QByteArray out = name.toUtf8();
    // Backslashes are doubled first; done after the quotes, that step would double the ones just
    // added and end the quoted name early. Line breaks become blanks because they would otherwise
    // end the header.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return out;
}

} // namespace

PlantNetForm PlantNetForm::build(const QStringList& imageFiles) {
    // A fresh random boundary for each form makes it practically impossible for the photo bytes to
    // contain it.
    const QByteArray boundary = "----verdamira" + QUuid::createUuid().toByteArray(QUuid::Id128);
    PlantNetForm form;
    form.contentType = "multipart/form-data; boundary=" + boundary;
    for (const QString& path : imageFiles) {
        QFile file(path);
        // One unreadable file abandons the whole form, so nothing is sent for the other photos.
        if (!file.open(QIODevice::ReadOnly))
            throw std::invalid_argument("Cannot read the photo " + fileNameOf(path).toStdString());
        form.body += "--" + boundary + "\r\n";
        form.body += "Content-Disposition: form-data; name=\"images\"; filename=\"" +
                     quotedName(fileNameOf(path)) + "\"\r\n";
        form.body += "Content-Type: application/octet-stream\r\n\r\n";
        // The line break added after the bytes belongs to the following delimiter, not to the
        // photo. The blank line before them ends the part's headers, so the number of breaks
        // matters.
        form.body += file.readAll();
        form.body += "\r\n--" + boundary + "\r\n";
        form.body += "Content-Disposition: form-data; name=\"organs\"\r\n\r\nauto\r\n";
    }
    // The two trailing dashes mark the end of the form.
    form.body += "--" + boundary + "--\r\n";
    return form;
}

QJsonDocument postPlantNetForm(const HttpClient& client, const QString& path, const QString& key,
                               const QStringList& imageFiles, std::shared_ptr<HttpCancelToken> cancel) {
    // The count is checked before any file is opened, as the form holds every photo in memory.
    if (imageFiles.isEmpty())
        throw std::invalid_argument("At least one image is required");
    if (imageFiles.size() > PlantNetService::kMaxImages)
        throw std::invalid_argument("PlantNet accepts up to 5 images per request");
    const PlantNetForm form = PlantNetForm::build(imageFiles);
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    request.query = {{QStringLiteral("api-key"), key}, {QStringLiteral("lang"), QStringLiteral("en")}};
    request.headers = {{"Content-Type", form.contentType}};
    request.body = form.body;
    request.statuses = StatusPolicy::anyBelow600(); // the service's own error bodies carry its message
    request.cancel = std::move(cancel);
    const HttpResponse response = client.send(request);
    // A refusal with {"message": "Bad key"} throws that text; a 502 with an HTML page does not
    // parse to an object and throws "PlantNet returned 502".
    if (response.status <= 0 || response.status >= 400) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
        const QJsonValue message =
            doc.isObject() ? doc.object().value(QLatin1String("message")) : QJsonValue();
        throw PlantNetException(message.isString()
                                    ? message.toString()
                                    : QStringLiteral("PlantNet returned %1").arg(response.status));
    }
    // Blank bodies are caught here so that they are reported as an empty answer and not left to
    // the JSON reader.
    if (response.body.trimmed().isEmpty())
        throw PlantNetException(QStringLiteral("Empty response from PlantNet"));
    return response.json();
}

PlantNetService::PlantNetService()
    : PlantNetService(defaultClient()) {}
PlantNetService::PlantNetService(HttpClient client)
    : m_client(std::move(client)) {}

// Static because the delegating constructors call it before their object exists.
HttpClient PlantNetService::defaultClient() {
    // The send limit of 60 s has no knob of its own in the client; the connect and receive limits
    // bound the call, and the whole upload and answer get the caller's overall 90 s.
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://my-api.plantnet.org/v2"),
                       .connectTimeoutMs = 15000,
                       .receiveTimeoutMs = 30000,
                       .deadlineMs = 90000});
}

PlantNetResult PlantNetService::identify(const QString& key, const QStringList& imageFiles,
                                         std::shared_ptr<HttpCancelToken> cancel) const {
    return parse(
        postPlantNetForm(m_client, QStringLiteral("/identify/all"), key, imageFiles, std::move(cancel)));
}

QString PlantNetService::answerText(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull())
        return {};
    // A plain runtime_error, not a PlantNetException: the service accepted the call but its answer
    // has an unexpected form.
    if (!value.isString())
        throw std::runtime_error("Pl@ntNet answered a name that is not text");
    return value.toString().trimmed();
}

// Absent and null both count as 0, so a match without a score is kept and cannot be told from one
// scored 0.
double PlantNetService::answerScore(const QJsonObject& object) {
    const QJsonValue score = object.value(QLatin1String("score"));
    if (score.isUndefined() || score.isNull())
        return 0.0;
    if (!score.isDouble())
        throw std::runtime_error("Pl@ntNet answered a score that is not a number");
    return score.toDouble();
}

PlantNetResult PlantNetService::parse(const QJsonDocument& body) {
    PlantNetResult result;
    if (!body.isObject())
        return result;
    const QJsonObject root = body.object();
    const QJsonValue remaining = root.value(QLatin1String("remainingIdentificationRequests"));
    // toInteger gives 0 for a number with a fraction, so 12.5 is compared with 0 and left out,
    // while 12 and a true 0 are stored.
    if (remaining.isDouble() && remaining.toDouble() == static_cast<double>(remaining.toInteger()))
        result.remainingIdentificationRequests = static_cast<int>(remaining.toInteger());
    const QJsonValue results = root.value(QLatin1String("results"));
    if (!results.isArray())
        return result;
    for (const QJsonValue& entry : results.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        PlantNetMatch match;
        // Read before the species is checked, so a mistyped score throws even for an entry that
        // would be skipped.
        match.score = PlantNetService::answerScore(object);
        const QJsonValue species = object.value(QLatin1String("species"));
        if (!species.isObject())
            continue;
        const QJsonObject s = species.toObject();
        match.scientificName =
            PlantNetService::answerText(s.value(QLatin1String("scientificNameWithoutAuthor")));
        // The name without its author is preferred; this one is used only when that is absent or
        // blank.
        if (match.scientificName.isEmpty())
            match.scientificName = PlantNetService::answerText(s.value(QLatin1String("scientificName")));
        const QJsonValue family = s.value(QLatin1String("family"));
        if (family.isObject())
            match.family = PlantNetService::answerText(
                family.toObject().value(QLatin1String("scientificNameWithoutAuthor")));
        // More lenient than answerText: a value that is not an array counts as an empty list, and
        // entries that are blank or not text are passed over without an exception.
        for (const QJsonValue& name : s.value(QLatin1String("commonNames")).toArray())
            if (name.isString() && !name.toString().trimmed().isEmpty())
                match.commonNames << name.toString().trimmed();
        // A match without a scientific name is dropped, even if it has common names. The others
        // keep the order of the answer.
        if (!match.scientificName.isEmpty())
            result.matches.push_back(std::move(match));
    }
    return result;
}

} // namespace vd
