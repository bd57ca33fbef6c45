#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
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

// Whether a text is there and not empty.
bool present(const std::optional<QString>& text);
// A parent in a line: its name, else its tag, else "?".
QString lineageName(const std::optional<QString>& name, const std::optional<QString>& tag);

// Each field's readout in order: the stored value, else the logged one (marked so), else none.
template <class Fields, class Logged, class Label, class Scale, class Stored>
std::vector<BreedingReadout> readouts(const Fields& fields, const Logged& logged, Label label, Scale scale,
                                      Stored stored) {
    std::vector<BreedingReadout> out;
    for (const auto& field : fields) {
        BreedingReadout r{.label = label(field), .value = {}, .scale = scale(field)};
        if (auto value = stored(field))
            r.value = *value;
        else if (auto found = logged.find(field); found != logged.end()) {
            r.value = found->second;
            r.fromLogs = true;
        } else
            continue;
        out.push_back(std::move(r));
    }
    return out;
}

QFrame* card(QWidget* parent, const QString& objectName);
void addHeader(QVBoxLayout* column, QWidget* card);
QWidget* parentRow(const QString& label, const QString& text, const QString& objectName, QWidget* parent);
// The mother and father rows of the parent lines' texts, or a thin running bar while they load.
void addLineage(QVBoxLayout* column, QWidget* card,
                const std::optional<std::pair<QString, QString>>& motherAndFather);
// The readouts flowing and wrapping; none when the list is empty.
QWidget* traitGrid(const std::vector<BreedingReadout>& readouts, QWidget* parent);
// The grid after its gap; nothing for no readouts.
void addTraitGrid(QVBoxLayout* column, const std::vector<BreedingReadout>& readouts, QWidget* card);
QWidget* observedBox(const BreedingObservedView& view, const QString& objectName, QWidget* parent);
// The observed box after its gap.
void addObserved(QVBoxLayout* column, const BreedingObservedView& view, QWidget* card);
// Hides the card's shown body at once and deletes it with the next turn of the event loop.
void dropBody(QWidget*& body);

} // namespace BreedingCardParts

} // namespace vd
