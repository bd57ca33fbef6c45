#pragma once

#include "shared/source_ref.h"

#include <QWidget>
#include <vector>

class QLabel;

namespace vd {

// The line under sourced advice: "Source: A" or "Sources: A · B", each name opening its page.
// Only http and https pages are opened; any other address stays on screen as a name.
class SourceLinks : public QWidget {
    Q_OBJECT
public:
    explicit SourceLinks(std::vector<SourceRef> sources, QWidget* parent = nullptr,
                         const QString& trailing = {});

    const std::vector<SourceRef>& sources() const { return m_sources; }
    // Opens the source at `index` the way a tap on its name does; whether it was opened.
    bool openSource(int index) const;

    // Whether the current language puts `count` in its plural "one" form.
    static bool countIsOne(int count);

private:
    std::vector<SourceRef> m_sources;
    QLabel* m_line = nullptr;
};

} // namespace vd
