#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QWidget;

namespace vd {

class Page;

// The pieces the import screens share, made from the theme's roles.

// A counted phrase that starts with its number ("3 plants…"), kept in English reading order in a
// right-to-left interface (the number would otherwise move to the end of the line).
QString countPhrase(const QString& phrase);
// A card with rounded corners (12 px) and a faint border.
QFrame* outlinedCard(QWidget* parent, const QString& objectName);
// What a chip's accent says: nothing, that the row still lacks it, or that it is in use.
enum class ChipAccent { none, tertiary, primary };
// A chip: an icon and a label in a rounded outline; `accent` tints icon and outline.
QPushButton* chipButton(const QString& text, const QString& icon, QWidget* parent,
                        ChipAccent accent = ChipAccent::none);
void setChip(QPushButton* chip, const QString& text, const QString& icon,
             ChipAccent accent = ChipAccent::none);
// Pops the page when it is its navigator's top one.
void closeImportPage(Page* page);

} // namespace vd
