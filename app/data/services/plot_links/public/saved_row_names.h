#pragma once

#include <QString>
#include <QStringList>

namespace vd {

// The names of the rows a plot keeps as stored (`zones.saved_row_names_json`, a JSON list of texts).
class SavedRowNames {
public:
    // Empty for a text that is no JSON list; entries that are not texts are skipped.
    static QStringList decode(const QString& json);
};

} // namespace vd
