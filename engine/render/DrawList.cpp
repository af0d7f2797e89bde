/*
 * Records draws as commands for the renderer to carry out later. A command keeps pointers to the
 * mesh, material and instance matrices but its own copy of the index range and single matrix.
 * Empty dynamic meshes and zero instances add nothing.
 */
#include "engine/render/DrawList.h"

namespace sf {

void DrawList::Add(const Mesh& mesh, const Material& material, const Mat4& model, int subMesh) {
    DrawCommand c;
    c.mesh = &mesh;
    c.range = mesh.subMesh(subMesh);
    c.material = &material;
    c.model = model;
    m_Commands.push_back(c);
}

void DrawList::Add(const Mesh& mesh, const Material& material, const Mat4& model, SubMesh range) {
    DrawCommand c;
    c.mesh = &mesh;
    c.range = range;
    c.material = &material;
    c.model = model;
    m_Commands.push_back(c);
}

void DrawList::AddInstanced(const Mesh& mesh, const Material& material, const Mat4* matrices, std::uint32_t count,
                            int subMesh) {
    if (count == 0) return;
    DrawCommand c;
    c.mesh = &mesh;
    c.range = mesh.subMesh(subMesh);
    c.material = &material;
    c.instances = matrices;
    c.instanceCount = count;
    // Code that reads only the command's single matrix gets the first instance's; the early return
    // above keeps this from reading an empty array.
    c.model = matrices[0];
    m_Commands.push_back(c);
}

void DrawList::AddDynamic(const DynamicMesh& mesh, const Material& material, const Mat4& model, int order) {
    if (mesh.indices.empty()) return;
    DrawCommand c;
    c.dynamic = &mesh;
    c.material = &material;
    c.model = model;
    c.order = order;
    m_Commands.push_back(c);
}

void DrawList::AddLines(const DynamicMesh& mesh, const Material& material, const Mat4& model) {
    if (mesh.indices.empty()) return;
    DrawCommand c;
    c.dynamic = &mesh;
    c.lines = true;
    c.material = &material;
    c.model = model;
    m_Commands.push_back(c);
}

}  // namespace sf
