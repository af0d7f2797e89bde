// The vertex buffer a graphic fills: positions in the element's own space (the space of its
// rect()), vertex colours and uvs, and triangles by index.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace sf {

class UiMeshBuilder {
public:
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    // Room for at least that many, kept through Clear().
    void Reserve(std::size_t vertices, std::size_t indices) {
        m_Vertices.reserve(vertices);
        m_Indices.reserve(indices);
    }

    std::uint32_t AddVertex(const UiVertex& v) {
        m_Vertices.push_back(v);
        return static_cast<std::uint32_t>(m_Vertices.size() - 1);
    }
    std::uint32_t AddVertex(Vec3 position, const Color& color, Vec2 uv = Vec2(0)) {
        return AddVertex(UiVertex{position, uv, UiColor32::From(color)});
    }
    std::uint32_t AddVertex(Vec2 position, const Color& color, Vec2 uv = Vec2(0)) {
        return AddVertex(Vec3(position, 0), color, uv);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_Indices.push_back(a);
        m_Indices.push_back(b);
        m_Indices.push_back(c);
    }
    // Four corners in order around the quad, drawn as triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const UiVertex& v0, const UiVertex& v1, const UiVertex& v2, const UiVertex& v3) {
        const std::uint32_t first = AddVertex(v0);
        AddVertex(v1);
        AddVertex(v2);
        AddVertex(v3);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    // An axis-aligned rectangle with a uv rectangle (uvTopLeft and uvBottomRight, v from the top).
    void AddRect(const UiRectF& r, const Color& color, Vec2 uvTopLeft = Vec2(0), Vec2 uvBottomRight = Vec2(1)) {
        const UiColor32 c = UiColor32::From(color);
        AddQuad({{r.x, r.y, 0}, {uvTopLeft.x, uvBottomRight.y}, c},
                {{r.x, r.y + r.height, 0}, {uvTopLeft.x, uvTopLeft.y}, c},
                {{r.x + r.width, r.y + r.height, 0}, {uvBottomRight.x, uvTopLeft.y}, c},
                {{r.x + r.width, r.y, 0}, {uvBottomRight.x, uvBottomRight.y}, c});
    }

    std::size_t vertexCount() const { return m_Vertices.size(); }
    std::size_t indexCount() const { return m_Indices.size(); }
    const std::vector<UiVertex>& vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_Indices; }
    UiVertex& vertex(std::size_t i) { return m_Vertices[i]; }

private:
    std::vector<UiVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

}  // namespace sf
