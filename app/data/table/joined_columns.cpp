#include "data/table/joined_columns.h"

#include <QStringList>

namespace vd {

QString joinedColumns(const TableDeclaration& declaration, const QString& alias) {
    QStringList parts{};
    for (const auto& column : declaration.columns) {
        const QString name = QString::fromLatin1(column.sqlName);
        parts << alias + QStringLiteral(".\"") + name + QStringLiteral("\" AS \"") + alias + u'.' + name +
                     u'"';
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace vd
