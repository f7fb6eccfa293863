// PoseStamp: a fingerprint of a transform's world pose, so that a move of the object or
// of any parent, or a re-parenting, changes it. A root's mixes its identity and version
// (a count of local pose writes); one below a root, its identity and its count of world
// moves, read fresh (its world pose is built then, if it was stale: the caller of a
// changed stamp reads it anyway). Neither walks the parents.
// The stamp of the chain from a transform up to `stopAt` exclusive mixes the version and
// identity of every transform on it: a walk up the parents, and no matrix math.
#pragma once

#include <cstdint>

namespace zr
{
class Transform;

uint64_t PoseStamp(const Transform& transform);
uint64_t PoseStamp(const Transform& transform, const Transform* stopAt);

// A fingerprint of the chain of parents alone: it changes when the transform or one of
// its parents is re-parented, not when anything moves.
uint64_t ParentChain(const Transform& transform);
} // namespace zr
