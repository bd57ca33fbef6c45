#pragma once

#include "platform/folders_plugin.h"

// The standard folders from QStandardPaths.
class StandardPathsFolders : public vd::FoldersPlugin {
public:
    QString documents() const override;
    QString temporary() const override;
    QString downloads() const override;
};
