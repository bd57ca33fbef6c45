#include "data/table/result_row.h"

namespace vd {

ResultColumns::ResultColumns(std::vector<QString> n)
    : names(std::move(n))
    , firstOfName(names.size(), false)
    , checkedNames(names.size()) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (!index.contains(names[i])) {
            index.insert(names[i], i);
            firstOfName[std::size_t(i)] = true;
        }
}

const SqlValue* ResultRow::find(const QString& name) const {
    if (!m_columns)
        return nullptr;
    const auto it = m_columns->index.constFind(name);
    return it == m_columns->index.constEnd() ? nullptr : &m_values[*it];
}

namespace {

// Whether `name` is spelt `ascii`, told without converting either: the tables' column names are
// plain ASCII, and any other byte never matches (the lookup by name then decides).
bool spelt(const QString& name, const char* ascii) {
    const QChar* c = name.constData();
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(ascii[i]);
        if (byte == 0 || byte >= 0x80 || c[i].unicode() != byte)
            return false;
    }
    return ascii[n] == '\0';
}

} // namespace

const SqlValue* ResultRow::find(int position, const char* name) const {
    if (!m_columns)
        return nullptr;
    const auto at = std::size_t(position);
    if (position >= 0 && at < m_values.size() && at < m_columns->names.size()) {
        std::atomic<const char*>& checked = m_columns->checkedNames[at];
        if (checked.load(std::memory_order_relaxed) == name)
            return &m_values[at];
        if (m_columns->firstOfName[at] && spelt(m_columns->names[at], name)) {
            checked.store(name, std::memory_order_relaxed);
            return &m_values[at];
        }
    }
    return find(QString::fromUtf8(name));
}

SqlValue ResultRow::value(const QString& name) const {
    const auto* v = find(name);
    return v ? *v : SqlValue{};
}

QString ResultRow::text(const QString& name) const {
    const auto* v = find(name);
    return v && !isNull(*v) ? sqlValueText(*v) : QString();
}

std::int64_t ResultRow::integer(const QString& name, std::int64_t fallback) const {
    const auto* v = find(name);
    if (!v)
        return fallback;
    if (auto i = std::get_if<std::int64_t>(v))
        return *i;
    if (auto d = std::get_if<double>(v))
        return static_cast<std::int64_t>(*d);
    if (auto s = std::get_if<QString>(v)) {
        bool ok = false;
        const auto n = s->toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

double ResultRow::real(const QString& name, double fallback) const {
    const auto* v = find(name);
    if (!v)
        return fallback;
    if (auto d = std::get_if<double>(v))
        return *d;
    if (auto i = std::get_if<std::int64_t>(v))
        return static_cast<double>(*i);
    if (auto s = std::get_if<QString>(v)) {
        bool ok = false;
        const auto n = s->toDouble(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

nlohmann::ordered_json ResultRow::toStoredMap() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Reserved: growing would copy the values already in it.
    out.get_ref<nlohmann::ordered_json::object_t&>().reserve(std::size_t(size()));
    for (int i = 0; i < size(); ++i)
        out[name(i).toStdString()] = sqlValueToJson(m_values[i]);
    return out;
}

} // namespace vd
