#pragma once

namespace zr
{
class ComponentRegistry;
}

// Registers the traversal elements and the jump and wall-run settings for scene files.
void RegisterTraversalComponents(zr::ComponentRegistry& registry);
