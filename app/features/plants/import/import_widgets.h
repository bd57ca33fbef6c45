#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QWidget;

namespace vd {

class Page;

// The pieces the import screens share, made from the theme's roles.

// `one` when the display language puts n in its "one" plural category, else `other`.
QString countedText(int n, const QString& one, const QString& other);
// n followed by countedText(n, one, other), kept in English reading order in a right-to-left
// interface (the number would otherwise move to the end of the line).
QString countPhrase(int n, const QString& one, const QString& other);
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
