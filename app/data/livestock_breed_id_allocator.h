#pragma once

#include <QHash>
#include <QString>

namespace vd {

// Gives out the ids of livestock breed catalogue rows for one pass over the catalogue, in catalogue
// order. The plain id is the kind key, "-" and the slug of the breed name (goat + "Big Hill (Mk 2)"
// gives "goat-big-hill-mk-2"); an entry keeps it whenever the slug is non-empty and the id is not yet
// held by a different breed of that kind. Otherwise a tag made from the name itself is added (the
// tag alone for an empty slug), so two breeds never share an id and a name always gets the same one.
class LivestockBreedIdAllocator {
public:
    static QString plainId(const QString& kind, const QString& name);

    QString idFor(const QString& kind, const QString& name);

private:
    QHash<QString, QString> m_owners; // id -> identity of the breed holding it
};

} // namespace vd
