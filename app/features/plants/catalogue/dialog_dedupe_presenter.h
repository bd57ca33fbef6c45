#pragma once

#include "data/services/catalogue/public/dedupe_presenter.h"

#include <QPointer>
#include <QWidget>

namespace vd {

// Asks with the "Already in the catalog?" dialog over a view; once the view is gone it asks
// nothing more and counts as unmounted.
class DialogDedupePresenter : public DedupePresenter {
public:
    explicit DialogDedupePresenter(QWidget* view)
        : m_view(view) {}
    bool mounted() const override { return !m_view.isNull(); }
    std::optional<bool> askCrop(const QString& typed, const Crop& existing) override;
    std::optional<bool> askVariety(const QString& typed, const Variety& existing) override;

private:
    QPointer<QWidget> m_view;
};

} // namespace vd
