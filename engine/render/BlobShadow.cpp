#include "engine/render/BlobShadow.h"

namespace engine {

BlobShadow::BlobShadow(const BlobShadow& other)
    : Component(other), size(other.size), opacity(other.opacity), groundHeight(other.groundHeight) {}

void BlobShadow::OnEnable() { LiveList<BlobShadow>::Of().Add(*this); }
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Of().Remove(*this); }

}  // namespace engine
