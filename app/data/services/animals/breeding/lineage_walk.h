/*
 * Follows one parent side from a starting row, reading one ancestor per turn until the line ends,
 * loops or reaches the generation limit. The caller supplies the lookup and the two node builders,
 * so the template needs only the id and parent fields of a row.
 */
#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

inline constexpr int kLineageGenerations = 6;

// The walk both lineages share: `find` reads a row by id, `node` builds a row node, `ended`
// a text node.
template <class Row, class Node, class Find, class MakeRow, class MakeText>
std::vector<Node> walkLineage(const Row& start, bool mother, Find find, MakeRow rowNode, MakeText textNode) {
    std::vector<Node> out;
    // The start counts as visited, so a record naming it as its own ancestor also ends the walk.
    QSet<QString> visited{start.id};
    Row current = start;
    for (int found = 0; found < kLineageGenerations;) {
        const std::optional<QString>& id = mother ? current.motherId : current.fatherId;
        const std::optional<QString>& reason =
            mother ? current.motherUnknownReason : current.fatherUnknownReason;
        if (id && !id->isEmpty()) {
            if (visited.contains(*id))
                break;
            visited.insert(*id);
            std::optional<Row> parent = find(*id);
            if (!parent) {
                out.push_back(textNode(QStringLiteral("deleted")));
                break;
            }
            out.push_back(rowNode(*parent));
            // id and reason refer into current, so they must not be used after this move.
            current = std::move(*parent);
            ++found;
            continue;
        }
        if (reason && !reason->isEmpty())
            out.push_back(textNode(*reason));
        break;
    }
    return out;
}

} // namespace vd
