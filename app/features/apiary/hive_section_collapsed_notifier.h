#pragma once

#include "shared/providers/providers.h"

#include <QString>

namespace vd {

// Whether one history section of the hive page is folded: one state for every hive, kept in the
// preference store across restarts. Sections in use: "inspections", "harvests", "events",
// "genetics".
class HiveSectionCollapsedNotifier : public Notifier<bool> {
public:
    explicit HiveSectionCollapsedNotifier(QString section)
        : m_section(std::move(section)) {}
    // The stored state; open when nothing is stored or there is no preference store.
    bool build(Ref& ref) override;
    // Flips the state at once and stores it.
    void toggle();
    const QString& section() const { return m_section; }
    static QString prefKey(const QString& section) {
        return QStringLiteral("hive_section_collapsed_") + section;
    }

private:
    QString m_section;
};

// The notifier of one section, the same for every hive.
const NotifierProvider<HiveSectionCollapsedNotifier>& hiveSectionCollapsedProvider(const QString& section);

} // namespace vd
