#pragma once

// One domain's face for a screen: `m_ref.read(faceProvider<PlotsApi>())->…`. A screen names the
// faces it uses and includes their headers, not the composition root's hub of all of them.

#include "shared/providers/providers.h"

#include <memory>

namespace vd {

// The face the composition root built for the open garden file, rebuilt with it. Defined (and
// instantiated for every face the root builds) beside the root; a face it does not build fails
// to link.
template <class Face> const Provider<std::shared_ptr<Face>>& faceProvider();

// The face of the current provider scope (ProviderContainer::current()), for widgets made without
// a container; none outside any scope.
template <class Face> std::shared_ptr<Face> currentFace();

} // namespace vd
