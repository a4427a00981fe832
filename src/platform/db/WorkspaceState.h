#pragma once
// The workspace's shared state (inside of the layer).
#include <memory>
#include <vector>

#include "platform/db/Workspace.h"

class DbConnection;

struct WorkspaceState {
    int depth = 0;
    int busyTimeoutMs = Workspace::kDefaultBusyTimeoutMs;
    std::vector<std::weak_ptr<DbConnection>> databases;  // opened in this workspace

    // The open databases, forgetting those that are gone.
    std::vector<std::shared_ptr<DbConnection>> live();
};
