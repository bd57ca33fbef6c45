#pragma once

#include "features/plants/care/expansion_tile.h"

#include <QString>
#include <utility>
#include <vector>

namespace vd {

// "About these numbers" under a feeding timeline: an introduction, then per stage its label, the
// fact sheet it follows and links to the sheets. Collapsed at first, and built when opened.
class StageSourcesBlock : public ExpansionTile {
    Q_OBJECT
public:
    // (citation, stage label) pairs in stage order.
    StageSourcesBlock(const std::vector<std::pair<QString, QString>>& sources, bool inUsRegion,
                      const QString& intro, QWidget* parent = nullptr);

    // "extension.clemson.edu · hgic-1234", the host alone without a path, "View source" for text
    // that is no web address.
    static QString sourceLinkLabel(const QString& url);
    // Outside the United States the extension services are named generically.
    static QString localisedCitation(const QString& citation, bool inUsRegion);

private:
    void build(const std::vector<std::pair<QString, QString>>& sources, bool inUsRegion,
               const QString& intro);
};

} // namespace vd
