#pragma once

#include <QStringList>

class QWidget;

namespace vd {

class ProviderContainer;

// The plan-year screen's plots tab (its plots with their reservations; `focusZoneIds` are brought
// into view) and its timeline tab.
QWidget* makeSuggestAPlotTab(const QStringList& focusZoneIds, ProviderContainer* container, QWidget* parent);
QWidget* makePlotTimelineTab(ProviderContainer* container, QWidget* parent);

} // namespace vd
