// Feeds arbitrary bytes to the asset-bundle reader. Whatever it accepts must keep the promises
// the scene builder relies on: every index in range, every list the length it claims.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/AssetBundle.h"

namespace {

// A broken promise stops the process on the spot. Unlike assert, the check stays in when NDEBUG is
// defined.
void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small caps keep a single run cheap: 1 MiB of input, 65536 vertices and as many triangles.
    // The node and depth limits stay at their defaults and are checked below.
    sf::AssetBundleLimits limits;
    limits.maxBytes = 1u << 20;
    limits.maxVertices = 1u << 16;
    limits.maxTriangles = 1u << 16;
    std::string error;
    const auto bundle = sf::AssetBundle::Read(std::span(data, size), "fuzz", limits, error);
    if (!bundle) {
        // A refused bundle must say why, so a null result with an empty message counts as a
        // failure too.
        Require(!error.empty());
        return 0;
    }
    const auto& nodes = bundle->nodes();
    const auto& meshes = bundle->meshes();
    Require(nodes.size() <= limits.maxNodes);
    Require(bundle->vertexCount() <= limits.maxVertices && bundle->triangleCount() <= limits.maxTriangles);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const sf::BundleNode& n = nodes[i];
        Require(n.mesh == -1 || (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < meshes.size()));
        Require(n.parent == -1 || (n.parent >= 0 && static_cast<std::size_t>(n.parent) < nodes.size()));
        // Links must agree both ways: if node 2 lists node 4 as a child, node 4 must name node 2
        // as its parent.
        for (int c : n.children) Require(c >= 0 && static_cast<std::size_t>(c) < nodes.size() && nodes[static_cast<std::size_t>(c)].parent == static_cast<int>(i));
        // Counts the ancestors up to the root. A loop of parents would never reach -1, so the
        // depth limit is also what ends the walk. With a limit of 3, two ancestors pass and a
        // third traps.
        std::size_t depth = 0;
        for (int at = n.parent; at != -1; at = nodes[static_cast<std::size_t>(at)].parent) Require(++depth < limits.maxDepth);
    }
    for (const sf::BundleMesh& m : meshes) {
        const sf::MeshData& d = m.mesh->data();
        // Normals and colours are optional, but when present there is exactly one for each vertex.
        Require(d.normals.empty() || d.normals.size() == d.vertexCount());
        Require(d.colors.empty() || d.colors.size() == d.vertexCount());
        Require(d.indices.size() % 3 == 0);
        for (std::uint32_t index : d.indices) Require(index < d.vertexCount());
        Require(static_cast<std::size_t>(m.mesh->subMeshCount()) == m.baseColors.size());
        for (int s = 0; s < m.mesh->subMeshCount(); ++s) {
            const sf::SubMesh sub = m.mesh->subMesh(s);
            // The first index is widened before adding, so that a huge start is not wrapped into
            // range where size_t has 64 bits.
            Require(static_cast<std::size_t>(sub.firstIndex) + sub.indexCount <= d.indices.size());
        }
    }
    for (const sf::BundleScene& s : bundle->scenes()) {
        for (int r : s.roots) Require(r >= 0 && static_cast<std::size_t>(r) < nodes.size() && nodes[static_cast<std::size_t>(r)].parent == -1);
    }
    return 0;
}
