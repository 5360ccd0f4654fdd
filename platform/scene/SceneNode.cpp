/*
 * Implements the scene tree and each node's frame. A node holds its children in order through
 * unique pointers, and Adopt and Detach are where a child's parent pointer is set and cleared.
 * Every change to the tree or to a frame calls Invalidate, which flags the node and its subtree.
 * AbsoluteMatrix and AbsoluteInverse then recompute on the next read, asking the parent for its
 * matrix first. Orientation is stored as unit direction and up vectors; right and the local matrix
 * are derived from them.
 */
#include "platform/scene/SceneNode.h"

#include "util/Errors.h"

#include <algorithm>
#include <cmath>

namespace zw {

// Any value outside the listed enumerators, such as an integer cast to NodeKind, gets "node".
const char* NodeKindName(NodeKind k) {
    switch (k) {
    case NodeKind::Dummy: return "dummy";
    case NodeKind::FreeForm: return "free-form mesh";
    case NodeKind::Mesh: return "mesh";
    case NodeKind::Proxy: return "proxy";
    case NodeKind::Plane: return "plane";
    case NodeKind::Sprite: return "sprite";
    case NodeKind::Cylinder: return "cylinder";
    case NodeKind::ArrowLine: return "arrow line";
    case NodeKind::HudSprite: return "HUD sprite";
    case NodeKind::HudText: return "HUD text";
    case NodeKind::Camera: return "camera";
    case NodeKind::Light: return "light";
    case NodeKind::SkyBox: return "sky box";
    case NodeKind::SkyDome: return "sky dome";
    case NodeKind::Terrain: return "terrain";
    case NodeKind::Particles: return "particles";
    case NodeKind::DirectGL: return "direct OpenGL";
    }
    return "node";
}

SceneNode::~SceneNode() = default;

// IsAncestorOf counts a node as its own ancestor, so this check refuses both the node itself and
// any node above it, either of which would make a cycle. The default SIZE_MAX clamps to the end of
// the list, which appends the child. The child is invalidated after its parent is set, so its
// absolute matrix will include the new parent.
SceneNode* SceneNode::Adopt(std::unique_ptr<SceneNode> child, size_t index) {
    if (!child) throw ERangeError("no node to attach to \"" + name_ + "\"");
    if (child->IsAncestorOf(this)) throw ERangeError("a node cannot be attached under its own subtree");
    SceneNode* c = child.get();
    c->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + long(index), std::move(child));
    c->Invalidate();
    return c;
}

// A root returns null. A node with a parent is always in that parent's list, so the search finds
// it. After detaching, the node's absolute frame is its local frame, hence the Invalidate call.
std::unique_ptr<SceneNode> SceneNode::Detach() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneNode> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    Invalidate();
    return self;
}

// Nothing changes for a null parent or for a parent inside this node's own subtree. When the new
// parent is the current one, the node moves to the last place: with children A, B, C,
// A.MoveTo(parent) gives B, C, A. The local frame is kept, so the world pose follows the new
// parent.
void SceneNode::MoveTo(SceneNode* newParent) {
    if (!newParent || newParent == parent_ || IsAncestorOf(newParent)) {
        if (newParent == parent_ && parent_) SetIndexInParent(parent_->children_.size());
        return;
    }
    if (!parent_) throw ERangeError("node \"" + name_ + "\" has no parent to move from");
    newParent->Adopt(Detach());
}

// The unique pointer returned by Detach is a temporary that deletes this node when the statement
// ends. Nothing may touch members after that line.
void SceneNode::Destroy() {
    if (!parent_) throw ERangeError("node \"" + name_ + "\" has no parent to be destroyed by");
    Detach(); // the returned owner frees this node and its subtree
}

// This is a linear scan. A root reports index 0.
size_t SceneNode::IndexInParent() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

// The sibling list contains this node, so it is never empty and size()-1 is safe. The index is
// where the node ends up after it has been removed: in [A, B, C], moving A to 2 erases A to give
// [B, C], then inserts at 2 to give [B, C, A]. Reordering does not change any frame, so nothing is
// invalidated.
void SceneNode::SetIndexInParent(size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    size_t from = IndexInParent();
    index = std::min(index, sib.size() - 1);
    if (from == index) return;
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + long(from));
    sib.insert(sib.begin() + long(index), std::move(self));
}

bool SceneNode::IsAncestorOf(const SceneNode* n) const {
    for (; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// Searches depth first, parent before its children and children in order, and returns the first
// match.
SceneNode* SceneNode::FindByName(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (SceneNode* f = c->FindByName(name)) return f;
    return nullptr;
}

// A node becomes clean only while its matrix is computed, and that first cleans every ancestor. So
// a clean node never sits under a dirty one, and stopping at a dirty node skips only a subtree
// that is already dirty.
void SceneNode::Invalidate() {
    if (absDirty_) return; // a dirty node's subtree is dirty already
    absDirty_ = invDirty_ = true;
    for (auto& c : children_) c->Invalidate();
}

void SceneNode::SetPosition(const Vec3& p) {
    position_ = p;
    Invalidate();
}

void SceneNode::SetScale(const Vec3& s) {
    scale_ = s;
    Invalidate();
}

// If the input normalises to zero length, the call does nothing. Up is rebuilt from the new
// direction and right so the two stay perpendicular. With up (0,1,0) and new direction (1,0,0),
// right = up x n = (0,0,-1), and up = n x right = (0,1,0), so up is unchanged.
void SceneNode::SetDirection(const Vec3& d) {
    Vec3 n = Normalized(d);
    if (Length(n) == 0) return;
    Vec3 right = Cross(up_, n);
    if (Length(right) < 1e-6f) right = Right(); // new direction along up: keep the old right
    right = Normalized(right);
    direction_ = n;
    up_ = Normalized(Cross(n, right));
    Invalidate();
}

// This mirrors SetDirection. When the new up is parallel to the direction, the old right is kept,
// and the direction is rebuilt as right x up.
void SceneNode::SetUp(const Vec3& u) {
    Vec3 n = Normalized(u);
    if (Length(n) == 0) return;
    Vec3 right = Cross(n, direction_);
    if (Length(right) < 1e-6f) right = Right();
    right = Normalized(right);
    up_ = n;
    direction_ = Normalized(Cross(right, n));
    Invalidate();
}

// Each rotated vector is normalised again so that rounding does not make it drift from unit
// length. The stored turn, pitch and roll angles are not changed here.
void SceneNode::Rotate(const Vec3& axis, float deg, bool dir, bool up) {
    float a = deg * kDegToRad;
    Vec3 ax = Normalized(axis);
    if (dir) direction_ = Normalized(Rotated(direction_, ax, a));
    if (up) up_ = Normalized(Rotated(up_, ax, a));
    Invalidate();
}

// Each axis is taken from the current frame, so successive calls compose in local space.
void SceneNode::Turn(float deg) { Rotate(up_, deg, true, false); }
void SceneNode::Pitch(float deg) { Rotate(Right(), deg, true, true); }
void SceneNode::Roll(float deg) { Rotate(direction_, deg, false, true); }

// Rotates by the difference from the last angle set: setting 30 and then 45 turns by 15. Calls to
// Turn do not update turnAngle_, so mixing the two kinds of call leaves the stored angle out of
// step with the frame.
void SceneNode::SetTurnAngle(float deg) {
    Turn(deg - turnAngle_);
    turnAngle_ = deg;
}
void SceneNode::SetPitchAngle(float deg) {
    Pitch(deg - pitchAngle_);
    pitchAngle_ = deg;
}
void SceneNode::SetRollAngle(float deg) {
    Roll(deg - rollAngle_);
    rollAngle_ = deg;
}

void SceneNode::ResetTransform() {
    position_ = Vec3{};
    direction_ = Vec3{0, 0, 1};
    up_ = Vec3{0, 1, 0};
    scale_ = Vec3{1, 1, 1};
    turnAngle_ = pitchAngle_ = rollAngle_ = 0;
    Invalidate();
}

// Turn, pitch and roll angles are not copied, and neither is the other node's parent.
void SceneNode::CopyTransformFrom(const SceneNode& o) {
    position_ = o.position_;
    scale_ = o.scale_;
    up_ = o.up_;
    direction_ = o.direction_;
    Invalidate();
}

// The other node's absolute origin, column 2 and column 1 are its position, direction and up,
// matching the axis order used by LocalMatrix. The parent's inverse then expresses them in the
// frame this node lives in. The scale is left untouched.
void SceneNode::CopyAbsoluteFrom(const SceneNode& o) {
    const Mat4& a = o.AbsoluteMatrix();
    Vec3 pos = a.Origin(), dir = Normalized(a.Column(2)), up = Normalized(a.Column(1));
    if (parent_) {
        const Mat4& inv = parent_->AbsoluteInverse();
        pos = inv.TransformPoint(pos);
        dir = Normalized(inv.TransformVector(dir));
        up = Normalized(inv.TransformVector(up));
    }
    position_ = pos;
    direction_ = dir;
    // Scaled parents can skew the axes slightly: keep them perpendicular.
    Vec3 right = Normalized(Cross(up, dir));
    // When up and direction are parallel, right has zero length, so up is kept as it was.
    up_ = Length(right) > 0 ? Normalized(Cross(dir, right)) : up;
    Invalidate();
}

// The scale stretches each axis column. A scale of (2,1,1) doubles the right column.
Mat4 SceneNode::LocalMatrix() const {
    Vec3 x = Right() * scale_.x, y = up_ * scale_.y, z = direction_ * scale_.z;
    return Mat4::FromAxes(x, y, z, position_);
}

// Recursion climbs only as far as the first clean ancestor, then multiplies back down.
const Mat4& SceneNode::AbsoluteMatrix() const {
    if (absDirty_) {
        abs_ = parent_ ? parent_->AbsoluteMatrix() * LocalMatrix() : LocalMatrix();
        absDirty_ = false;
    }
    return abs_;
}

// absDirty_ is checked too, because a cleared invDirty_ alone does not prove the matrix is
// current. AbsoluteMatrix is called before invDirty_ is cleared, which also cleans the matrix.
const Mat4& SceneNode::AbsoluteInverse() const {
    if (absDirty_ || invDirty_) {
        inv_ = AbsoluteMatrix().Inverse();
        invDirty_ = false;
    }
    return inv_;
}

// Inverts the parent's matrix afresh rather than using the parent's cached inverse.
void SceneNode::SetAbsolutePosition(const Vec3& p) {
    SetPosition(parent_ ? parent_->AbsoluteMatrix().Inverse().TransformPoint(p) : p);
}

// A hidden ancestor hides the whole subtree, whatever the node's own flag says.
bool SceneNode::VisibleInTree() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

} // namespace zw
