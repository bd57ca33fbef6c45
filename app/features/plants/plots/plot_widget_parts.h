#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace vd {

// Empties a layout that is rebuilt for each state, deleting its widgets and nested layouts.
void clearLayout(QLayout* layout);
// A card heading: small label type in the primary colour, letters spread ("PLANTS").
QLabel* plotCaption(const QString& text, QWidget* parent, const QString& objectName = {});
// The count typed in a field, when its text reads as a whole number.
std::optional<std::int64_t> typedWholeNumber(const QLineEdit* field);

} // namespace vd
