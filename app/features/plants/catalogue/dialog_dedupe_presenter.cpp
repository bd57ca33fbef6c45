/*
 * Puts the duplicate question to the user over the view's window and gives an empty answer when
 * there is no view to ask from.
 */
#include "features/plants/catalogue/dialog_dedupe_presenter.h"

#include "features/plants/crop_pickers.h"
#include "shared/catalogue/dedupe_dialogs.h"

namespace vd {

std::optional<bool> DialogDedupePresenter::askCrop(const QString& typed, const Crop& existing) {
    if (!m_view)
        return std::nullopt;
    const auto answer = askCropDuplicate(m_view->window(), typed, existing);
    // The view may go while the dialog is open; its answer is then dropped.
    return m_view ? answer : std::nullopt;
}

std::optional<bool> DialogDedupePresenter::askVariety(const QString& typed, const Variety& existing) {
    if (!m_view)
        return std::nullopt;
    const auto answer = askVarietyDuplicate(m_view->window(), typed, existing);
    return m_view ? answer : std::nullopt;
}

} // namespace vd
