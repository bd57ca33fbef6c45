#include "data/helpers/new_uuid.h"

#include <QUuid>

namespace vd {

QString newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace vd
