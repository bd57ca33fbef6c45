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
    // Opens `page` from `from`: through the host around it (the home shell decides: within the tab
    // on a wide window, over the whole window on a narrow one), else on the navigator of the page
    // `from` sits on, else on the root navigator; deleted when there is none.
    static void open(QWidget* from, Page* page);

protected:
    ~PageHost() = default;
};

} // namespace vd
