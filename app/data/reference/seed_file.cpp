#include "data/reference/seed_file.h"

#include "platform/asset_folder.h"

#include <QFile>

namespace vd {

static std::string seedErrorText(const QString& file, const QString& entry, const QString& key,
                                 const QString& problem) {
    QString out = file;
    if (!entry.isEmpty())
        out += QStringLiteral(", ") + entry;
    if (!key.isEmpty())
        out += QStringLiteral(", key \"") + key + u'"';
    out += QStringLiteral(": ") + problem;
    return out.toStdString();
}

SeedFileError::SeedFileError(QString file, QString entry, QString key, QString problem)
    : std::runtime_error(seedErrorText(file, entry, key, problem))
    , m_file(std::move(file))
    , m_entry(std::move(entry))
    , m_key(std::move(key))
    , m_problem(std::move(problem)) {}

namespace seed_file {

std::optional<QByteArray> readRaw(const QString& assetPath) {
    QFile f(AssetFolder::filePath(assetPath));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

OrderedJson parseObject(const QByteArray& text, const QString& file) {
    OrderedJson doc;
    try {
        doc = OrderedJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw SeedFileError(file, {}, {},
                            QStringLiteral("not valid JSON (%1)").arg(QString::fromUtf8(e.what())));
    }
    if (!doc.is_object())
        throw SeedFileError(file, {}, {},
                            QStringLiteral("the top level must be an object, not %1").arg(typeName(doc)));
    return doc;
}

OrderedJson loadObject(const QString& assetPath) {
    QFile f(AssetFolder::filePath(assetPath));
    if (!f.open(QIODevice::ReadOnly))
        throw SeedFileError(assetPath, {}, {},
                            QStringLiteral("cannot be read (%1: %2)").arg(f.fileName(), f.errorString()));
    return parseObject(f.readAll(), assetPath);
}

QString text(const OrderedJson& value) {
    return QString::fromStdString(value.get<std::string>());
}

QString typeName(const OrderedJson& value) {
    if (value.is_number_integer())
        return QStringLiteral("an integer");
    if (value.is_number_float())
        return QStringLiteral("a real number");
    switch (value.type()) {
    case OrderedJson::value_t::null:
        return QStringLiteral("null");
    case OrderedJson::value_t::boolean:
        return QStringLiteral("a boolean");
    case OrderedJson::value_t::string:
        return QStringLiteral("a string");
    case OrderedJson::value_t::array:
        return QStringLiteral("an array");
    case OrderedJson::value_t::object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("another value");
    }
}

QString compact(const OrderedJson& value) {
    return QString::fromStdString(value.dump());
}

bool EntryCheck::has(const char* key) const {
    const auto it = m_object.find(key);
    return it != m_object.end() && !it->is_null();
}

void EntryCheck::fail(const QString& key, const QString& problem) const {
    throw SeedFileError(m_file, m_entry, m_prefix + key, problem);
}

void EntryCheck::expect(const char* key, bool required, bool (*ok)(const OrderedJson&),
                        const char* what) const {
    const auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null()) {
        if (required)
            fail(QString::fromLatin1(key), QStringLiteral("is required (%1)").arg(QLatin1String(what)));
        return;
    }
    if (!ok(*it))
        fail(QString::fromLatin1(key),
             QStringLiteral("must be %1, not %2").arg(QLatin1String(what), typeName(*it)));
}

static bool isString(const OrderedJson& v) {
    return v.is_string();
}
static bool isBool(const OrderedJson& v) {
    return v.is_boolean();
}
static bool isInt(const OrderedJson& v) {
    return v.is_number_integer();
}
static bool isNumber(const OrderedJson& v) {
    return v.is_number();
}
static bool isArray(const OrderedJson& v) {
    return v.is_array();
}
static bool isObject(const OrderedJson& v) {
    return v.is_object();
}

void EntryCheck::requireString(const char* key) const {
    expect(key, true, isString, "a string");
}
void EntryCheck::requireBool(const char* key) const {
    expect(key, true, isBool, "a boolean");
}
void EntryCheck::requireInt(const char* key) const {
    expect(key, true, isInt, "an integer");
}
void EntryCheck::requireArray(const char* key) const {
    expect(key, true, isArray, "an array");
}
void EntryCheck::requireObject(const char* key) const {
    expect(key, true, isObject, "an object");
}
void EntryCheck::optionalString(const char* key) const {
    expect(key, false, isString, "a string");
}
void EntryCheck::optionalBool(const char* key) const {
    expect(key, false, isBool, "a boolean");
}
void EntryCheck::optionalInt(const char* key) const {
    expect(key, false, isInt, "an integer");
}
void EntryCheck::optionalNumber(const char* key) const {
    expect(key, false, isNumber, "a number");
}
void EntryCheck::optionalArray(const char* key) const {
    expect(key, false, isArray, "an array");
}
void EntryCheck::optionalObject(const char* key) const {
    expect(key, false, isObject, "an object");
}

EntryCheck EntryCheck::nested(const char* key) const {
    return EntryCheck(m_file, m_entry, m_object.at(key), m_prefix + QString::fromLatin1(key) + u'.');
}

EntryCheck EntryCheck::element(const char* key, std::size_t index) const {
    const QString name = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(index);
    const auto& value = m_object.at(key).at(index);
    if (!value.is_object())
        fail(name, QStringLiteral("must be an object, not %1").arg(typeName(value)));
    return EntryCheck(m_file, m_entry, value, m_prefix + name + u'.');
}

const OrderedJson& listOf(const OrderedJson& top, const char* key, const QString& file) {
    const auto it = top.find(key);
    if (it == top.end())
        throw SeedFileError(file, {}, QString::fromLatin1(key), QStringLiteral("is required (an array)"));
    if (!it->is_array())
        throw SeedFileError(file, {}, QString::fromLatin1(key),
                            QStringLiteral("must be an array, not %1").arg(typeName(*it)));
    return *it;
}

QString entryLabel(const char* list, std::size_t index, const OrderedJson& entry) {
    QString label = QStringLiteral("%1[%2]").arg(QLatin1String(list)).arg(index);
    if (entry.is_object()) {
        const auto it = entry.find("name");
        if (it != entry.end() && it->is_string())
            label += QStringLiteral(" \"") + text(*it) + u'"';
    }
    return label;
}

} // namespace seed_file
} // namespace vd
