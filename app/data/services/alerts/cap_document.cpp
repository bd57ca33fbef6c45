#include "data/services/alerts/cap_document.h"

#include <QXmlStreamReader>

namespace vd {

const QString& CapDocument::Element::localName() const {
    return m_document->m_nodes[m_index].name;
}

std::optional<CapDocument::Element> CapDocument::Element::child(QLatin1String name) const {
    const auto& nodes = m_document->m_nodes;
    for (int i = m_index + 1; i < nodes[m_index].end; ++i)
        if (!nodes[i].name.isEmpty() && nodes[i].name == name)
            return Element(m_document, i);
    return std::nullopt;
}

std::vector<CapDocument::Element> CapDocument::Element::descendants(QLatin1String name) const {
    std::vector<Element> out;
    const auto& nodes = m_document->m_nodes;
    for (int i = m_index + 1; i < nodes[m_index].end; ++i)
        if (!nodes[i].name.isEmpty() && nodes[i].name == name)
            out.emplace_back(m_document, i);
    return out;
}

QString CapDocument::Element::innerText() const {
    QString out;
    const auto& nodes = m_document->m_nodes;
    for (int i = m_index + 1; i < nodes[m_index].end; ++i)
        if (nodes[i].name.isEmpty())
            out += nodes[i].text;
    return out;
}

std::optional<CapDocument> CapDocument::parse(const QString& xml, QString* error) {
    CapDocument doc;
    std::vector<int> open;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            open.push_back(static_cast<int>(doc.m_nodes.size()));
            doc.m_nodes.push_back(Node{reader.name().toString(), {}, 0});
            break;
        case QXmlStreamReader::EndElement:
            doc.m_nodes[open.back()].end = static_cast<int>(doc.m_nodes.size());
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                doc.m_nodes.push_back(Node{{}, reader.text().toString(), 0});
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || doc.m_nodes.empty()) {
        if (error)
            *error = reader.hasError() ? reader.errorString() : QStringLiteral("the document has no element");
        return std::nullopt;
    }
    return doc;
}

} // namespace vd
