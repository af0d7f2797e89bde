/*
 * Turns the bytes of a .glb file into an AssetBundle, or into one line of error text.
 * AssetBundle::Read checks size, container and JSON nesting on the raw bytes, lets tinygltf parse
 * them with callbacks that refuse file access, and then has AssetBundleParser copy meshes, nodes
 * and scenes out of the parsed model. The parser's steps run in a fixed order, since nodes are
 * checked against the meshes already read and scenes against the nodes' parents. A failing check
 * returns false with its reason, and Read puts the bundle's name in front.
 */
#include <tiny_gltf.h>

#include <fmt/format.h>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/assets/AssetBundle.h"

namespace sf {
namespace {

// These tags are compared with ReadU32 results, so the file's first byte is the lowest one: the
// 'g' of "glTF" is the 0x67 at the right-hand end.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kChunkJson = 0x4E4F534A;
constexpr std::uint32_t kChunkBin = 0x004E4942;

// Builds the value lowest byte first, as glTF stores it, so neither the host's byte order nor the
// pointer's alignment matters. The four bytes are read unchecked; the caller must know they are
// there. Bytes 02 00 00 00 give 2.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Text out of a file goes into log lines: printable characters only, and not too many.
std::string Quoted(std::string_view text) {
    std::string out;
    // Line breaks and each byte of a UTF-8 sequence become '?', so a name from a file cannot split
    // a log line.
    for (char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 64) out += "...";
    return "'" + out + "'";
}

// The container: header, a JSON chunk, an optional BIN chunk, all inside the bytes we hold.
// tinygltf checks much of this too; checking it here first keeps a torn file from ever
// reaching the library.
bool CheckContainer(std::span<const std::uint8_t> bytes, std::string_view& json, std::string& error) {
    // Twenty bytes are the 12-byte file header plus the 8-byte header of the JSON chunk, so the
    // fixed offsets read below stay inside the data. The comma in these returns stores the message
    // and then yields false.
    if (bytes.size() < 20) return error = fmt::format("is {0} bytes, too short for a binary glTF file", bytes.size()), false;
    if (ReadU32(bytes.data()) != kGlbMagic) return error = "is not a binary glTF (.glb) file", false;
    if (const std::uint32_t version = ReadU32(bytes.data() + 4); version != 2) {
        return error = fmt::format("is binary glTF version {0}; only version 2 is read", version), false;
    }
    // Lengths are widened to 64 bits so that a sum such as 20 + jsonLength cannot wrap around and
    // pass for a small number.
    const std::uint64_t length = ReadU32(bytes.data() + 8);
    if (length > bytes.size()) {
        return error = fmt::format("is truncated: {0} of the {1} bytes its header announces", bytes.size(), length), false;
    }
    if (length < bytes.size()) return error = fmt::format("has {0} bytes after its end", bytes.size() - length), false;
    const std::uint64_t jsonLength = ReadU32(bytes.data() + 12);
    if (ReadU32(bytes.data() + 16) != kChunkJson) return error = "does not start with a JSON chunk", false;
    if (jsonLength == 0 || 20 + jsonLength > length) return error = "has a JSON chunk that does not fit in the file", false;
    json = std::string_view(reinterpret_cast<const char*>(bytes.data()) + 20, jsonLength);
    // Whatever follows the JSON must start on a 4-byte boundary: a JSON chunk of 1000 bytes puts
    // it at 1020, which passes, while 1001 puts it at 1021, which is refused.
    std::uint64_t at = 20 + jsonLength;
    if (at < length) {
        if (at % 4 != 0 || at + 8 > length) return error = "has a torn chunk after its JSON", false;
        const std::uint64_t binLength = ReadU32(bytes.data() + at);
        if (ReadU32(bytes.data() + at + 4) != kChunkBin) return error = "has a second chunk that is not binary data", false;
        if (at + 8 + binLength > length) return error = "has a binary chunk that does not fit in the file", false;
    }
    return true;
}

// The JSON's nesting, counted without recursion: the parsers that come after recurse into
// nested values (extras may hold anything), so an absurd depth must never reach them.
bool CheckNesting(std::string_view json, std::size_t maxDepth, std::string& error) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    // Brackets within strings are text and do not count, and a backslash shields the next
    // character so that an escaped quote does not end the string early. With a limit of 2, [[1]]
    // passes and [[[1]]] is refused at its third bracket. Whether the brackets match is left to
    // the JSON parser.
    for (char c : json) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return error = fmt::format("nests its JSON deeper than {0} levels", maxDepth), false;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// A bundle names nothing outside itself: every file access the library might make is refused.
struct Refusals {
    // The first path asked for, which Read quotes in its error; later ones are not kept.
    std::string path;
};
// `user` is the pointer registered with the callbacks, here the Refusals in Read. Noting the path
// already at this question catches a request even if the library never goes on to read.
bool RefuseExists(const std::string& path, void* user) {
    auto* r = static_cast<Refusals*>(user);
    if (r->path.empty()) r->path = path;
    return false;
}
std::string NoExpansion(const std::string& path, void*) { return path; }
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void* user) {
    auto* r = static_cast<Refusals*>(user);
    if (r->path.empty()) r->path = path;
    if (err) *err += "file access refused\n";
    return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "file access refused\n";
    return false;
}
// Images are left undecoded: bundles draw with vertex and material colours.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// True for an empty list, so an absent optional property passes; callers check the size
// themselves.
bool Finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Zero marks a type that is not read. View must refuse it before its stride check, which takes a
// remainder by this value.
std::size_t ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Matrix types give 0 and are refused by View in the same way.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// One accessor's elements, every one of them proven to lie inside its buffer.
struct ElementView {
    // Points into the parsed model's buffer and owns nothing, so a view is usable only while that
    // model lives unchanged.
    const std::uint8_t* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Normalized bytes and shorts are scaled to 0..1, so a byte of 51 gives 0.2. The arguments are
    // not checked: callers keep them below `count` and `components`. Component types without a
    // case give 0, and ReadPrimitive turns those away before reading.
    float Component(std::size_t element, int component) const {
        const std::uint8_t* p = base + element * stride + static_cast<std::size_t>(component) * ComponentBytes(componentType);
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                // The address need not be aligned for a float, so the bytes are copied instead of
                // read through a cast pointer.
                std::memcpy(&v, p, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.0f : v;
            }
            default: return 0;
        }
    }
    // The default case reads four bytes for whatever type remains, so the caller must first make
    // sure the accessor holds unsigned bytes, shorts or ints. `normalized` has no effect on
    // indices.
    std::uint32_t Index(std::size_t element) const {
        const std::uint8_t* p = base + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            default: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }
};

}  // namespace

// Turns a model tinygltf has parsed into a bundle, trusting nothing in it.
class AssetBundleParser {
public:
    // Keeps references to all three arguments, so they must outlive the parser.
    AssetBundleParser(const tinygltf::Model& model, const AssetBundleLimits& limits, AssetBundle& out)
        : m_Model(model), m_Limits(limits), m_Out(out) {}

    bool Run(std::string& error) {
        // Stops at the first failing step, which leaves its reason in `error` and the bundle
        // partly filled.
        return CheckSources(error) && ReadMeshes(error) && ReadNodes(error) && ReadScenes(error);
    }

private:
    // Refuses a buffer or image that still carries a uri after parsing, whether or not the library
    // tried to open it.
    bool CheckSources(std::string& error) {
        for (std::size_t i = 0; i < m_Model.buffers.size(); ++i) {
            const std::string& uri = m_Model.buffers[i].uri;
            if (!uri.empty()) return error = fmt::format("buffer {0} lies outside the file ({1})", i, Quoted(uri)), false;
        }
        for (std::size_t i = 0; i < m_Model.images.size(); ++i) {
            const std::string& uri = m_Model.images[i].uri;
            if (!uri.empty()) return error = fmt::format("image {0} lies outside the file ({1})", i, Quoted(uri)), false;
        }
        return true;
    }

    // Follows accessor, buffer view and buffer in turn, checking each index before using it, and
    // fills `out` only once all checks have passed. `what` names the data in the error text.
    // Whether the element type suits the purpose is for the caller to check.
    bool View(int index, std::string_view what, ElementView& out, std::string& error) const {
        const auto& accessors = m_Model.accessors;
        if (index < 0 || static_cast<std::size_t>(index) >= accessors.size()) {
            return error = fmt::format("{0} names accessor {1}, which does not exist", what, index), false;
        }
        const tinygltf::Accessor& a = accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return error = fmt::format("{0} uses a sparse accessor, which is not read", what), false;
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_Model.bufferViews.size()) {
            return error = fmt::format("{0} has no buffer view", what), false;
        }
        const tinygltf::BufferView& v = m_Model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_Model.buffers.size()) {
            return error = fmt::format("{0} reads a buffer that does not exist", what), false;
        }
        const std::size_t bufferSize = m_Model.buffers[static_cast<std::size_t>(v.buffer)].data.size();
        // Compared by subtraction because byteOffset + byteLength could wrap around for huge
        // values and pass.
        if (v.byteOffset > bufferSize || v.byteLength > bufferSize - v.byteOffset) {
            return error = fmt::format("{0} reads past the end of its buffer", what), false;
        }
        const std::size_t componentBytes = ComponentBytes(a.componentType);
        const int components = ComponentCount(a.type);
        if (componentBytes == 0 || components == 0) return error = fmt::format("{0} has an unknown element type", what), false;
        const std::size_t elementBytes = componentBytes * static_cast<std::size_t>(components);
        // A stride of 0 means tightly packed elements, so three floats give 12.
        const std::size_t stride = v.byteStride ? v.byteStride : elementBytes;
        if (stride < elementBytes || stride > 252 || stride % componentBytes != 0) {
            return error = fmt::format("{0} has a stride of {1} bytes", what, stride), false;
        }
        // With a count of zero, count - 1 below would wrap to the largest size.
        if (a.count == 0) return error = fmt::format("{0} has no elements", what), false;
        // The last element needs only its own bytes, not a whole stride. With 60 bytes, 12-byte
        // elements and a stride of 24, (60 - 12) / 24 = 2, so 3 elements fit: the last starts at
        // 48 and ends at 60. Dividing avoids the overflow that count * stride could have, and the
        // two comparisons before it keep the subtraction from wrapping.
        if (a.byteOffset > v.byteLength || elementBytes > v.byteLength - a.byteOffset ||
            (a.count - 1) > (v.byteLength - a.byteOffset - elementBytes) / stride) {
            return error = fmt::format("{0} reads past the end of its buffer view", what), false;
        }
        out.base = m_Model.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
        out.stride = stride;
        out.count = a.count;
        out.componentType = a.componentType;
        out.components = components;
        out.normalized = a.normalized;
        return true;
    }

    // A missing material, or a factor that is not four finite numbers, gives a default Color
    // instead of failing the load. Components are clamped, so 1.5 becomes 1.
    Color BaseColor(int material) const {
        if (material < 0 || static_cast<std::size_t>(material) >= m_Model.materials.size()) return Color{};
        const std::vector<double>& f = m_Model.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
        if (f.size() != 4 || !Finite(f)) return Color{};
        auto c = [](double v) { return math::Clamp01(static_cast<float>(v)); };
        return Color{c(f[0]), c(f[1]), c(f[2]), c(f[3])};
    }

    // Appends one primitive to `data`, which holds the vertices of all the mesh's primitives one
    // after another. hasNormals is only ever cleared and hasColors only ever set, so after the
    // last primitive ReadMeshes knows whether one lacked normals or had colours. On failure `data`
    // may be half filled.
    bool ReadPrimitive(const tinygltf::Primitive& p, const std::string& what, MeshData& data, bool& hasNormals,
                       bool& hasColors, std::string& error) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return error = what + " is not made of triangles", false;
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) return error = what + " has no positions", false;
        ElementView pos;
        if (!View(position->second, what + " positions", pos, error)) return false;
        if (pos.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || pos.components != 3) {
            return error = what + " positions are not three floats", false;
        }
        // m_Vertices never exceeds the limit, so the subtraction cannot wrap. Two primitives
        // sharing one accessor are charged twice, because their vertices are copied twice.
        if (pos.count > m_Limits.maxVertices - m_Vertices) {
            return error = fmt::format("has more than {0} vertices", m_Limits.maxVertices), false;
        }
        m_Vertices += pos.count;
        // Where this primitive's vertices begin in the shared arrays; its own indices count from 0
        // and are raised by this much.
        const std::size_t first = data.positions.size();
        for (std::size_t i = 0; i < pos.count; ++i) {
            const Vec3 v{-pos.Component(i, 0), pos.Component(i, 1), pos.Component(i, 2)};
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                return error = what + " has a position that is not a number", false;
            }
            data.positions.push_back(v);
        }

        if (auto normal = p.attributes.find("NORMAL"); normal != p.attributes.end()) {
            ElementView n;
            if (!View(normal->second, what + " normals", n, error)) return false;
            if (n.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || n.components != 3 || n.count != pos.count) {
                return error = what + " normals are not three floats for each position", false;
            }
            // After a primitive without normals the array is shorter than `first`, and filling it
            // up keeps normal i beside position i.
            data.normals.resize(first);
            for (std::size_t i = 0; i < n.count; ++i) {
                const Vec3 v{-n.Component(i, 0), n.Component(i, 1), n.Component(i, 2)};
                // An infinity or NaN in one part carries into the sum, so one test covers all
                // three. A bad normal is replaced, whereas a bad position fails the load.
                data.normals.push_back(std::isfinite(v.x + v.y + v.z) ? v : math::Up);
            }
        } else {
            hasNormals = false;
        }

        if (auto color = p.attributes.find("COLOR_0"); color != p.attributes.end()) {
            ElementView c;
            if (!View(color->second, what + " colours", c, error)) return false;
            const bool floats = c.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
            const bool unsignedNormalized = c.normalized && (c.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                             c.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
            if ((!floats && !unsignedNormalized) || c.components < 3 || c.count != pos.count) {
                return error = what + " colours are not a colour for each position", false;
            }
            // Earlier primitives without colours get a default Color, so that colour i stays
            // beside vertex i: after 8 uncoloured vertices this primitive's first colour lands at
            // 8.
            data.colors.resize(first, Color{});
            for (std::size_t i = 0; i < c.count; ++i) {
                // A component that is not finite counts as 1. Colours with three components get an
                // alpha of 1.
                auto at = [&](int k) { return math::Clamp01(std::isfinite(c.Component(i, k)) ? c.Component(i, k) : 1.0f); };
                data.colors.push_back(Color{at(0), at(1), at(2), c.components == 4 ? at(3) : 1.0f});
            }
            hasColors = true;
        } else if (!data.colors.empty()) {
            // An earlier primitive had colours and this one has none, so the array is extended
            // over the vertices just added.
            data.colors.resize(data.positions.size(), Color{});
        }

        // Without indices the vertices are taken in order, three to a triangle, so their count
        // stands in for the index count.
        std::size_t indexCount = pos.count;
        ElementView idx;
        const bool indexed = p.indices >= 0;
        if (indexed) {
            if (!View(p.indices, what + " indices", idx, error)) return false;
            if (idx.components != 1 || (idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                        idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                        idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                return error = what + " indices are not unsigned whole numbers", false;
            }
            indexCount = idx.count;
        }
        if (indexCount % 3 != 0) return error = what + " has a torn triangle", false;
        // Checked before the indices are copied, against what earlier primitives have left of the
        // limit.
        if (indexCount / 3 > m_Limits.maxTriangles - m_Triangles) {
            return error = fmt::format("has more than {0} triangles", m_Limits.maxTriangles), false;
        }
        m_Triangles += indexCount / 3;
        // Mirroring turns glTF's counter-clockwise fronts inside out: each triangle is taken
        // as a, c, b so that it faces the way its normals say.
        for (std::size_t t = 0; t < indexCount; t += 3) {
            // For t = 3 the corners are read as 3, 5, 4.
            for (std::size_t k : {t, t + 2, t + 1}) {
                const std::uint32_t index = indexed ? idx.Index(k) : static_cast<std::uint32_t>(k);
                // Tested against this primitive's own vertex count, before `first` is added;
                // otherwise a wrong index could land on another primitive's vertices. With `first`
                // at 100, index 2 is stored as 102.
                if (index >= pos.count) return error = what + " has an index past its last vertex", false;
                data.indices.push_back(static_cast<std::uint32_t>(first) + index);
            }
        }
        return true;
    }

    // Each glTF mesh gives one BundleMesh at the same index. Nodes refer to meshes by that index,
    // so a mesh that cannot be read fails the load rather than being left out.
    bool ReadMeshes(std::string& error) {
        for (std::size_t m = 0; m < m_Model.meshes.size(); ++m) {
            const tinygltf::Mesh& mesh = m_Model.meshes[m];
            if (mesh.primitives.empty()) return error = fmt::format("mesh {0} has no primitives", m), false;
            MeshData data;
            BundleMesh out;
            out.name = mesh.name;
            std::vector<SubMesh> subs;
            bool hasNormals = true, hasColors = false;
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const auto firstIndex = static_cast<std::uint32_t>(data.indices.size());
                if (!ReadPrimitive(mesh.primitives[p], fmt::format("mesh {0} primitive {1}", m, p), data, hasNormals,
                                   hasColors, error)) {
                    return false;
                }
                // The range covers the indices this primitive added: primitives of 36 and 6
                // indices give {0, 36} and {36, 6}. The colour pushed next keeps baseColors in
                // step, even for a primitive without a material.
                subs.push_back({firstIndex, static_cast<std::uint32_t>(data.indices.size()) - firstIndex});
                out.baseColors.push_back(BaseColor(mesh.primitives[p].material));
            }
            // One primitive without normals has them recalculated for the whole mesh. This must
            // happen before `data` is moved into the Mesh.
            if (!hasNormals) data.RecalculateNormals();
            if (hasColors) data.colors.resize(data.positions.size(), Color{});
            out.mesh = std::make_shared<Mesh>(std::move(data), mesh.name);
            if (subs.size() > 1) out.mesh->SetSubMeshes(std::move(subs));
            m_Out.m_Meshes.push_back(std::move(out));
        }
        return true;
    }

    // An empty list leaves the BundleNode default in place; any other wrong size is refused before
    // elements are indexed. When there is a matrix it wins: translation, rotation and scale are
    // then checked but not used.
    bool ReadTransform(const tinygltf::Node& n, std::size_t i, BundleNode& out, std::string& error) const {
        const bool sized = (n.translation.empty() || n.translation.size() == 3) &&
                           (n.rotation.empty() || n.rotation.size() == 4) && (n.scale.empty() || n.scale.size() == 3) &&
                           (n.matrix.empty() || n.matrix.size() == 16);
        if (!sized || !Finite(n.translation) || !Finite(n.rotation) || !Finite(n.scale) || !Finite(n.matrix)) {
            return error = fmt::format("node {0} has a malformed transform", i), false;
        }
        // Mirroring x: a transform M becomes S M S with S = diag(-1, 1, 1).
        if (!n.matrix.empty()) {
            Mat4 m;
            for (int c = 0; c < 4; ++c) {
                // glTF lists a matrix column by column and glm indexes the column first, so
                // element 12 becomes m[3][0], the x translation.
                for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + r)]);
            }
            const Mat4 s = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
            // Entries in the first row or the first column, but not in both, change sign: an x
            // translation of 5 becomes -5, while the x scale keeps its sign.
            m = s * m * s;
            Vec3 skew;
            Vec4 perspective;
            if (!glm::decompose(m, out.scale, out.rotation, out.position, skew, perspective)) {
                return error = fmt::format("node {0} has a matrix that is not a move, turn and scale", i), false;
            }
            out.rotation = glm::normalize(out.rotation);
            return true;
        }
        if (!n.translation.empty()) {
            out.position = Vec3(-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                static_cast<float>(n.translation[2]));
        }
        if (!n.rotation.empty()) {
            // glTF stores x, y, z, w, and the constructor takes w first. Mirroring x keeps the x
            // part and negates y and z, so a turn about y or z runs the other way while one about
            // x is unchanged.
            const Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                         -static_cast<float>(n.rotation[1]), -static_cast<float>(n.rotation[2]));
            const float length = glm::length(q);
            // Written as a negated comparison so that a NaN length, for which the comparison is
            // false, is refused too. The division below needs a length well away from zero.
            if (!(length > 1e-6f) || !std::isfinite(length)) return error = fmt::format("node {0} has no rotation", i), false;
            out.rotation = q / length;
        }
        if (!n.scale.empty()) {
            // Scale acts along the axes, so mirroring x changes no sign here.
            out.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
        }
        return true;
    }

    bool ReadNodes(std::string& error) {
        const auto& nodes = m_Model.nodes;
        if (nodes.size() > m_Limits.maxNodes) return error = fmt::format("has more than {0} nodes", m_Limits.maxNodes), false;
        auto& out = m_Out.m_Nodes;
        // All nodes exist at their glTF index before linking starts, so a parent may come before
        // or after its children in the file.
        out.resize(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const tinygltf::Node& n = nodes[i];
            BundleNode& node = out[i];
            node.name = n.name.empty() ? fmt::format("node{0}", i) : n.name;
            if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= m_Out.m_Meshes.size()) {
                return error = fmt::format("node {0} names mesh {1}, which does not exist", i, n.mesh), false;
            }
            node.mesh = n.mesh < 0 ? -1 : n.mesh;
            if (!ReadTransform(n, i, node, error)) return false;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (int child : nodes[i].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= nodes.size()) {
                    return error = fmt::format("node {0} has child {1}, which does not exist", i, child), false;
                }
                BundleNode& c = out[static_cast<std::size_t>(child)];
                // A node that lists the same child twice is refused here too, since the child's
                // parent is already set by then.
                if (c.parent != -1 || static_cast<std::size_t>(child) == i) {
                    return error = fmt::format("node {0} is the child of more than one node", child), false;
                }
                c.parent = static_cast<int>(i);
                out[i].children.push_back(child);
            }
        }
        // Each node has one parent at most now, so walking up either reaches a root or loops.
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::size_t depth = 0;
            for (int at = out[i].parent; at != -1; at = out[static_cast<std::size_t>(at)].parent) {
                // Without a loop a node among n has at most n - 1 ancestors, so more than n steps
                // prove one.
                if (++depth > out.size()) return error = fmt::format("node {0} is its own ancestor", i), false;
            }
            // `depth` counts ancestors and is 0 for a root: with a limit of 32, a node with 31
            // ancestors passes and one with 32 is refused. AssetBundle::Build recurses once per
            // level and relies on this.
            if (depth >= m_Limits.maxDepth) {
                return error = fmt::format("nests its nodes deeper than {0} levels", m_Limits.maxDepth), false;
            }
        }
        return true;
    }

    bool ReadScenes(std::string& error) {
        for (std::size_t s = 0; s < m_Model.scenes.size(); ++s) {
            const tinygltf::Scene& scene = m_Model.scenes[s];
            BundleScene out;
            out.name = scene.name.empty() ? fmt::format("scene{0}", s) : scene.name;
            for (int root : scene.nodes) {
                if (root < 0 || static_cast<std::size_t>(root) >= m_Out.m_Nodes.size()) {
                    return error = fmt::format("scene {0} names node {1}, which does not exist", s, root), false;
                }
                // Uses the parent links set by ReadNodes. With parentless nodes only, no scene
                // root lies inside another root's subtree.
                if (m_Out.m_Nodes[static_cast<std::size_t>(root)].parent != -1) {
                    return error = fmt::format("scene {0} starts at node {1}, which has a parent", s, root), false;
                }
                out.roots.push_back(root);
            }
            m_Out.m_Scenes.push_back(std::move(out));
        }
        return true;
    }

    const tinygltf::Model& m_Model;
    const AssetBundleLimits& m_Limits;
    AssetBundle& m_Out;
    // Running totals over all meshes, raised only after the limit check, which is what lets
    // ReadPrimitive subtract them from the limits.
    std::size_t m_Vertices = 0;
    std::size_t m_Triangles = 0;
};

std::shared_ptr<const AssetBundle> AssetBundle::Read(std::span<const std::uint8_t> bytes, std::string name,
                                                     const AssetBundleLimits& limits, std::string& error) {
    // Captures `name` by reference, so it is of use only until `name` is moved into the bundle
    // below.
    auto fail = [&](const std::string& why) {
        error = fmt::format("asset bundle {0} {1}", Quoted(name), why);
        return nullptr;
    };
    // The loader takes the size as an unsigned int and the file header states it in 32 bits, so a
    // larger limit is cut down to fit.
    const std::size_t cap = std::min<std::size_t>(limits.maxBytes, std::numeric_limits<std::uint32_t>::max());
    if (bytes.size() > cap) return fail(fmt::format("is {0} bytes, more than the {1} a bundle may have", bytes.size(), cap));
    std::string why;
    std::string_view json;
    if (!CheckContainer(bytes, json, why) || !CheckNesting(json, limits.maxDepth, why)) return fail(why);

    Refusals refusals;
    tinygltf::TinyGLTF loader;
    // The loader is given the address of `refusals`, which therefore has to stay alive through the
    // load.
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&RefuseExists, &NoExpansion, &RefuseRead, &RefuseWrite, &refusals});
    loader.SetImageLoader(&SkipImage, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(false);
    tinygltf::Model model;
    std::string err, warn;
    const bool loaded = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()));
    // Tested before `loaded`: a refused request ends the read even if the library reports success,
    // and the path says more than the library's own error.
    if (!refusals.path.empty()) return fail(fmt::format("refers to a file outside itself ({0})", Quoted(refusals.path)));
    if (!loaded) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        return fail("is malformed: " + (err.empty() ? std::string("unreadable glTF") : Quoted(err)));
    }

    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_Name = std::move(name);
    if (!AssetBundleParser(model, limits, *bundle).Run(why)) {
        // `name` has been moved away by now, so the message uses the bundle's copy instead of
        // going through `fail`. Returning null drops the partly filled bundle.
        error = fmt::format("asset bundle {0} {1}", Quoted(bundle->m_Name), why);
        return nullptr;
    }
    return bundle;
}

}  // namespace sf
