/*
 * Collects nodes, meshes and scenes in three lists, which Write turns into a tinygltf model and
 * then into the bytes of a binary glTF file. A node has to be added before SetMesh can refer to
 * it, because the link between them is the index AddNode returned. In Write, the vertex and index
 * data pass through AddAccessor into one shared buffer, while x is mirrored on positions, normals
 * and node transforms alike. Pack stands apart from this: it wraps chunks the caller already has,
 * without tinygltf and without looking at their content.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <sstream>

namespace sf {
namespace {

// Appends raw values to the one buffer, four-byte aligned, and makes its view and accessor.
int AddAccessor(tinygltf::Model& model, const void* data, std::size_t bytes, std::size_t count, int componentType,
                int type, int target) {
    // Needs buffers[0] to exist, which Write sees to before its first mesh.
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding and before the resize, so it is where the new bytes begin: after
    // three positions of 12 bytes each, the next view starts at 36.
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    buffer.resize(buffer.size() + bytes);
    // data() is read again after the resize, which may have moved the storage.
    std::memcpy(buffer.data() + view.byteOffset, data, bytes);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    // The index is what a primitive's attributes and indices refer to.
    return static_cast<int>(model.accessors.size() - 1);
}

// Lowest byte first whatever the machine's own order, as glTF requires: 12 becomes the bytes 0C 00
// 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

// Nodes are only ever appended, so a returned index stays valid. The parent is stored unchecked
// and followed only in Write, by which time it must be -1 or the index of a node in the list.
int AssetBundleWriter::AddNode(std::string name, int parent, const Vec3& position, const Quat& rotation, const Vec3& scale) {
    m_Nodes.push_back(Node{std::move(name), parent, position, rotation, scale, -1});
    return static_cast<int>(m_Nodes.size() - 1);
}

// A node index outside the list makes at() throw std::out_of_range. A second call for the same
// node points it at the new mesh, while the earlier mesh stays in the list and is still written.
void AssetBundleWriter::SetMesh(int node, MeshData mesh, const Color& baseColor) {
    m_Meshes.push_back(Shape{std::move(mesh), baseColor});
    m_Nodes.at(static_cast<std::size_t>(node)).mesh = static_cast<int>(m_Meshes.size() - 1);
}

void AssetBundleWriter::AddScene(std::string name, std::vector<int> roots) {
    m_Scenes.push_back(Scene{std::move(name), std::move(roots)});
}

std::string AssetBundleWriter::Write() const {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Skyfire";
    model.buffers.emplace_back();
    // Each shape gives exactly one mesh and one material, in list order, so the index a node holds
    // into m_Meshes is also its mesh index in the model.
    for (const Shape& shape : m_Meshes) {
        const MeshData& d = shape.data;
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        std::vector<float> values;
        // Starts inverted, so the first position replaces both bounds on each axis.
        std::vector<double> lo(3, 1e30), hi(3, -1e30);
        for (const Vec3& p : d.positions) {
            // The bounds below are taken from the mirrored values: an x of 2 counts as -2. Bounds
            // of the unmirrored positions would not match the stored data.
            const float v[3] = {-p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                values.push_back(v[k]);
                lo[static_cast<std::size_t>(k)] = std::min<double>(lo[static_cast<std::size_t>(k)], v[k]);
                hi[static_cast<std::size_t>(k)] = std::max<double>(hi[static_cast<std::size_t>(k)], v[k]);
            }
        }
        primitive.attributes["POSITION"] = AddAccessor(model, values.data(), values.size() * 4, d.positions.size(),
                                                       TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                       TINYGLTF_TARGET_ARRAY_BUFFER);
        // back() is still the position accessor only because nothing has been added since. glTF
        // requires these bounds for positions.
        model.accessors.back().minValues = lo;
        model.accessors.back().maxValues = hi;
        if (!d.normals.empty()) {
            // The vector can be reused because AddAccessor has already copied its bytes into the
            // buffer.
            values.clear();
            for (const Vec3& n : d.normals) values.insert(values.end(), {-n.x, n.y, n.z});
            primitive.attributes["NORMAL"] = AddAccessor(model, values.data(), values.size() * 4, d.normals.size(),
                                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                         TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        if (!d.colors.empty()) {
            values.clear();
            for (const Color& c : d.colors) values.insert(values.end(), {c.r, c.g, c.b, c.a});
            primitive.attributes["COLOR_0"] = AddAccessor(model, values.data(), values.size() * 4, d.colors.size(),
                                                          TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                                                          TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        std::vector<std::uint32_t> indices;  // glTF's fronts are counter-clockwise in its mirrored frame
        // Mirroring one axis turns every triangle over, so its last two corners are swapped: 0, 1,
        // 2 becomes 0, 2, 1. Leftover indices that form no whole triangle are dropped; of 7
        // indices, 6 are written.
        for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) indices.insert(indices.end(), {d.indices[t], d.indices[t + 2], d.indices[t + 1]});
        primitive.indices = AddAccessor(model, indices.data(), indices.size() * 4, indices.size(),
                                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                        TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = {shape.color.r, shape.color.g, shape.color.b, shape.color.a};
        model.materials.push_back(material);
        primitive.material = static_cast<int>(model.materials.size() - 1);
        tinygltf::Mesh mesh;
        mesh.primitives.push_back(primitive);
        model.meshes.push_back(mesh);
    }
    while (model.buffers[0].data.size() % 4 != 0) model.buffers[0].data.push_back(0);
    for (const Node& n : m_Nodes) {
        tinygltf::Node node;
        node.name = n.name;
        // A node without a mesh keeps -1, which tinygltf also takes as none.
        node.mesh = n.mesh;
        node.translation = {-n.position.x, n.position.y, n.position.z};
        // Mirroring x keeps the x and w parts of a rotation and reverses y and z, so a turn about
        // the y axis goes the other way round. Scale below needs no change, since it has no
        // direction along its axes.
        node.rotation = {n.rotation.x, -n.rotation.y, -n.rotation.z, n.rotation.w};
        node.scale = {n.scale.x, n.scale.y, n.scale.z};
        model.nodes.push_back(node);
    }
    // A second pass, because a parent's entry must exist before children are added to it, whatever
    // order the nodes came in.
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (const int parent = m_Nodes[i].parent; parent >= 0) {
            model.nodes[static_cast<std::size_t>(parent)].children.push_back(static_cast<int>(i));
        }
    }
    for (const Scene& s : m_Scenes) {
        tinygltf::Scene scene;
        scene.name = s.name;
        scene.nodes = s.roots;
        model.scenes.push_back(scene);
    }
    // The first scene added is the one a reader opens by default.
    model.defaultScene = m_Scenes.empty() ? -1 : 0;
    // Without any mesh data the buffer is left out, since glTF does not allow one of zero length.
    if (model.buffers[0].data.empty()) model.buffers.clear();

    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The two flags turn off indented JSON and turn on the binary container.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}

// Lays out a 12-byte header, then each chunk as its length, its type and its data. With 5 bytes of
// JSON and 2 of binary, the padded chunks are 8 and 4 bytes and the total is 12 + 8 + 8 + 8 + 4 =
// 40.
std::string AssetBundleWriter::Pack(std::string_view json, std::string_view bin) {
    // Copies, because the padding is appended to them: spaces for the JSON, which a parser skips,
    // and zeros for the binary data. An empty binary chunk gets no padding, so the later empty()
    // tests still hold.
    std::string j(json), b(bin);
    while (j.size() % 4 != 0) j += ' ';
    while (b.size() % 4 != 0) b += '\0';
    std::string out = "glTF";
    PutU32(out, 2);
    PutU32(out, static_cast<std::uint32_t>(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
    PutU32(out, static_cast<std::uint32_t>(j.size()));
    PutU32(out, 0x4E4F534A);
    out += j;
    if (!b.empty()) {
        PutU32(out, static_cast<std::uint32_t>(b.size()));
        PutU32(out, 0x004E4942);
        out += b;
    }
    return out;
}

}  // namespace sf
