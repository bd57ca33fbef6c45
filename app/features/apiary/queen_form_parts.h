#pragma once

#include "data/enums.h"
#include "shared/choice_drop_down.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vd {

class Page;

// What the queen screens build the same way: their SAVE action, a labelled drop-down, a day
// button and the lists of the queen enums.
QPushButton* addQueenSave(Page* page);
ChoiceDropDown* addQueenChoice(const QString& label, const QString& name, QVBoxLayout* column,
                               QWidget* parent, const QString& help = {});
// `text` gives the button's text for the day; a picked day goes to `onPicked`. A day outside
// [first, last] is shown as it is and stays unless another is picked.
QPushButton* addQueenDayButton(const QString& icon, std::function<QString(const QDate&)> text,
                               const QDate& day, std::function<QDate()> first,
                               std::function<void(const QDate&)> onPicked, QWidget* screen,
                               QVBoxLayout* column, QWidget* parent);
void fillBreeds(ChoiceDropDown* choice, const std::optional<BeeBreed>& current);
void fillMarkColors(ChoiceDropDown* choice, const std::optional<QueenMarkColor>& current,
                    const QString& none);
template <class E> std::optional<E> pickedQueenEnum(const ChoiceDropDown* choice) {
    const int i = choice->currentData().toInt();
    if (i < 0)
        return std::nullopt;
    return enumValues<E>()[std::size_t(i)];
}
// The calendar day of a stored time, in the property's zone.
QDate queenDayOf(const QDateTime& time);
QString queenDayText(const QDate& day);

} // namespace vd
