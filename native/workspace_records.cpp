#include "workspace_records.h"

#include "morvoengine.h"

void removeAllWorkspaces(Engine* engine)
{
    for (WorkspaceRecord* record : engine->workspaces)
        delete record;
    engine->workspaces.clear();
}
