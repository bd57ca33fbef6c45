#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vd::seed_tables {

// Looked up by the crop name lower-cased, not trimmed.
std::optional<QString> curatedLatinName(const QString& cropName);
std::optional<RotationFamily> rotationFamily(const QString& cropName);

QStringList curatedLatinKeys();
QStringList rotationFamilyKeys();

} // namespace vd::seed_tables
