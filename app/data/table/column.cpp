#include "data/table/column.h"

#include <QRegularExpression>

namespace vd {

namespace {
const QRegularExpression& referencePattern() {
    static const QRegularExpression re(QString::fromLatin1(
        "REFERENCES\\s+\"?(\\w+)\"?\\s*\\(\\s*\"?id\"?\\s*\\)(\\s+ON DELETE (CASCADE|SET NULL))?"));
    return re;
}
} // namespace

QString ColumnInfo::referencedTable() const {
    const auto m = referencePattern().match(QString::fromLatin1(constraint));
    return m.hasMatch() ? m.captured(1) : QString();
}

DeleteAction ColumnInfo::onDelete() const {
    const auto m = referencePattern().match(QString::fromLatin1(constraint));
    if (!m.hasMatch())
        return DeleteAction::none;
    if (m.captured(3) == QLatin1String("CASCADE"))
        return DeleteAction::cascade;
    if (m.captured(3) == QLatin1String("SET NULL"))
        return DeleteAction::setNull;
    return DeleteAction::none;
}

QString ColumnInfo::definitionSql() const {
    QString sql = u'"' + QString::fromLatin1(sqlName) + QStringLiteral("\" ") + QString::fromLatin1(sqlType) +
                  (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (hasDefault())
        sql += QStringLiteral(" DEFAULT ") + QString::fromLatin1(defaultSql);
    if (kind == ColumnKind::boolean)
        sql += QStringLiteral(" CHECK (\"%1\" IN (0, 1))").arg(QString::fromLatin1(sqlName));
    if (constraint[0] != '\0')
        sql += u' ' + QString::fromLatin1(constraint);
    return sql;
}

void throwUnreadable(const char* sqlName, const QString& why) {
    throw InvalidDataException(
        QStringLiteral("Column \"%1\" cannot be read: %2").arg(QString::fromLatin1(sqlName), why));
}

QString Text::fromSql(const SqlValue& v, const char* column) {
    if (auto s = std::get_if<QString>(&v))
        return *s;
    if (auto i = std::get_if<std::int64_t>(&v))
        return QString::number(*i);
    if (auto d = std::get_if<double>(&v))
        return QString::number(*d, 'g', 17);
    if (auto b = std::get_if<QByteArray>(&v))
        return QString::fromUtf8(*b);
    throwUnreadable(column, QStringLiteral("unexpected NULL"));
}

std::int64_t Int::fromSql(const SqlValue& v, const char* column) {
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    if (auto s = std::get_if<QString>(&v)) {
        bool ok = false;
        const auto n = s->trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = s->trimmed().toDouble(&ok);
        if (ok)
            return static_cast<std::int64_t>(d);
        throwUnreadable(column, QStringLiteral("\"%1\" is not a number").arg(*s));
    }
    throwUnreadable(column, QStringLiteral("unexpected NULL"));
}

double Real::fromSql(const SqlValue& v, const char* column) {
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (auto s = std::get_if<QString>(&v)) {
        bool ok = false;
        const double d = s->trimmed().toDouble(&ok);
        if (ok)
            return d;
        throwUnreadable(column, QStringLiteral("\"%1\" is not a number").arg(*s));
    }
    throwUnreadable(column, QStringLiteral("unexpected NULL"));
}

bool Bool::fromSql(const SqlValue& v, const char* column) {
    return Int::fromSql(v, column) != 0;
}

SqlValue DateTime::toSql(const QDateTime& v) {
    // Milliseconds divided by 1000 with the remainder dropped (towards zero).
    return std::int64_t{v.toMSecsSinceEpoch() / 1000};
}

QDateTime DateTime::fromSql(const SqlValue& v, const char* column) {
    return QDateTime::fromMSecsSinceEpoch(Int::fromSql(v, column) * 1000, Qt::LocalTime);
}

QString fieldText(const QString& v) {
    return v;
}
QString fieldText(std::int64_t v) {
    return QString::number(v);
}
QString fieldText(double v) {
    return QString::number(v, 'g', 17);
}
QString fieldText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString fieldText(const QDateTime& v) {
    return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

nlohmann::ordered_json fieldJson(const QString& v) {
    return v.toStdString();
}
nlohmann::ordered_json fieldJson(std::int64_t v) {
    return v;
}
nlohmann::ordered_json fieldJson(double v) {
    return v;
}
nlohmann::ordered_json fieldJson(bool v) {
    return v;
}
nlohmann::ordered_json fieldJson(const QDateTime& v) {
    return v.toMSecsSinceEpoch();
}

} // namespace vd
