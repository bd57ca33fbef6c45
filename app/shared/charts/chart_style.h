#pragma once

// The user's one choice between bars and a line for every switchable chart, remembered under
// "prefs.chart_style". Charts listen to chartStyleProvider; ChartStyleToggle changes it:
//   container.notifier(chartStyleProvider).set(ChartStyle::line);   // every chart follows at once

#include "shared/providers/providers.h"

#include <memory>

namespace vd {

class SettingsApi;

enum class ChartStyle { bar, line };

// "line" for the stored text "line"; anything else, or nothing, is bars.
ChartStyle chartStyleFromStored(const std::optional<QString>& stored);

class ChartStyleController : public Notifier<ChartStyle> {
public:
    // Bars until the stored choice has been read (off the UI thread).
    ChartStyle build(Ref& ref) override;
    // Takes effect at once; the choice is written behind.
    void set(ChartStyle style);

private:
    std::shared_ptr<SettingsApi> m_settings;
    bool m_chosen = false; // a choice made before the stored one arrived wins
};

extern const NotifierProvider<ChartStyleController> chartStyleProvider;

} // namespace vd
