// PoseStamp: a fingerprint of a transform's world pose. It mixes the version (a count of
// local pose writes) and identity of every transform from `transform` up to the root, or
// up to `stopAt` exclusive, so a move of the object or of any parent, or a re-parenting,
// changes it. Reading it costs a walk up the parents and no matrix math.
#pragma once

#include <cstdint>

namespace zr
{
class Transform;

uint64_t PoseStamp(const Transform& transform, const Transform* stopAt = nullptr);

// A fingerprint of the chain of parents alone: it changes when the transform or one of
// its parents is re-parented, not when anything moves.
uint64_t ParentChain(const Transform& transform);
} // namespace zr
