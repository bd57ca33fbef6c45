#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// A parsed XML document kept as a flat tree in document order, so that "the first element below
// this one with that local name, at any depth" is a forward scan. Namespaces are ignored: only
// local names are kept.
class CapDocument {
public:
    // A light handle on one element of a document that outlives it.
    class Element {
    public:
        Element() = default;
        Element(const CapDocument* document, int index)
            : m_document(document)
            , m_index(index) {}
        bool isValid() const { return m_document != nullptr; }
        const QString& localName() const;
        // The first element below this one, in document order, whose local name is `name`.
        std::optional<Element> child(QLatin1String name) const;
        // Every element below this one with that local name, in document order.
        std::vector<Element> descendants(QLatin1String name) const;
        // All text below this element, joined in document order.
        QString innerText() const;

    private:
        const CapDocument* m_document = nullptr;
        int m_index = -1;
    };

    // Parses `xml`; a document that is not well-formed gives none and the reader's error text.
    static std::optional<CapDocument> parse(const QString& xml, QString* error = nullptr);

    // The document element.
    Element root() const { return Element(this, 0); }

private:
    struct Node {
        QString name; // local name; empty for a text piece
        QString text; // the text of a text piece
        int end = 0;  // one past the last node below this one
    };
    std::vector<Node> m_nodes;
};

} // namespace vd
