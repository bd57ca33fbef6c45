#pragma once

#include <QString>

namespace vd {

// The platform's standard folders; StandardFolders asks it unless a test overrode the folder.
class FoldersPlugin {
public:
    virtual ~FoldersPlugin() = default;
    virtual QString documents() const = 0;
    virtual QString temporary() const = 0;
    virtual QString downloads() const = 0;
};

} // namespace vd
