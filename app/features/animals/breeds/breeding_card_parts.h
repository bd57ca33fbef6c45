#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vd {

// One trait on a breeding card: its label, the value as shown, whether the logs gave it, and for
// 1–5 scales the two ends the tap legend names.
struct BreedingReadout {
    QString label;
    QString value;
    bool fromLogs = false;
    std::optional<std::pair<QString, QString>> scale{};
};

// What the logs suggest for the one trait a card can store.
struct BreedingObservedView {
    QString fact;
    std::optional<QString> suggests{};
    std::optional<QString> keepLogging{};
    // Whether the stored value equals the suggestion, and whether any value is stored.
    bool matches = false;
    bool hasCurrent = false;
    std::optional<QString> footnote{};
    std::function<void()> onApply{};
};

// The pieces both breeding cards are built from.
namespace BreedingCardParts {

// Integers as digits; decimals in their shortest exact form, always with a digit after the point.
QString plainNumber(double value);
QString fixed(double value, int decimals);
// "unknown — purchased as adult" for a stored reason name; other texts ("deleted") unchanged.
QString reasonShort(const QString& text);
// The text of a parent row: the chain's labels, "(deleted)", the reason, or "—".
QString parentLine(const QStringList& chain, const std::optional<QString>& parentId,
                   const std::optional<QString>& parentReason);
// "No broody spells logged in ~12 months." style month counts, halves away from zero.
int monthsTracked(int daysTracked);

QFrame* card(QWidget* parent, const QString& objectName);
void addHeader(QVBoxLayout* column, QWidget* card);
QWidget* parentRow(const QString& label, const QString& text, const QString& objectName, QWidget* parent);
// The readouts flowing and wrapping; none when the list is empty.
QWidget* traitGrid(const std::vector<BreedingReadout>& readouts, QWidget* parent);
QWidget* observedBox(const BreedingObservedView& view, const QString& objectName, QWidget* parent);

} // namespace BreedingCardParts

} // namespace vd
