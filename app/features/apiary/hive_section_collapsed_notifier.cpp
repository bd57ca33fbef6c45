#include "features/apiary/hive_section_collapsed_notifier.h"

#include "platform/platform.h"
#include "platform/preferences.h"

#include <map>
#include <memory>

namespace vd {

bool HiveSectionCollapsedNotifier::build(Ref&) {
    const auto prefs = Platform::get<Preferences>();
    return prefs ? prefs->getBool(prefKey(m_section)).value_or(false) : false;
}

void HiveSectionCollapsedNotifier::toggle() {
    const bool collapsed = !(hasState() && state());
    setState(collapsed);
    if (const auto prefs = Platform::get<Preferences>())
        prefs->setBool(prefKey(m_section), collapsed);
}

const NotifierProvider<HiveSectionCollapsedNotifier>& hiveSectionCollapsedProvider(const QString& section) {
    // One provider per section name, for the life of the program (as a family keeps its members).
    static std::map<QString, std::unique_ptr<NotifierProvider<HiveSectionCollapsedNotifier>>> sections;
    auto it = sections.find(section);
    if (it == sections.end())
        it = sections
                 .emplace(section,
                          std::make_unique<NotifierProvider<HiveSectionCollapsedNotifier>>(
                              QStringLiteral("hiveSectionCollapsedProvider"),
                              [section] { return std::make_unique<HiveSectionCollapsedNotifier>(section); }))
                 .first;
    return *it->second;
}

} // namespace vd
