#pragma once

class QWidget;

namespace vd {

class Page;

// A widget that opens pages inside itself, as the home shell does: a page opened from a widget it
// holds goes through it, so an area opens its pages without knowing the shell.
class PageHost {
public:
    virtual void pushPage(Page* page) = 0;

    // The nearest host among `widget` and its parents within its window; none outside every host.
    static PageHost* around(QWidget* widget);

protected:
    ~PageHost() = default;
};

} // namespace vd
