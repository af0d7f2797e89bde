#include "content/art/RingMesh.h"

#include <cstdint>

namespace content {
namespace {

using sf::Vec2;
using sf::Vec3;

// Unit length however small the face: the engine's Normalized gives up below 1e-5, and the
// trailing edges of small fins are thinner than that.
Vec3 Unit(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-20f ? v / len : Vec3(0);
}

Vec3 Centroid(const Ring& ring) {
    Vec3 c(0);
    for (const Vec3& p : ring) c += p;
    return c / static_cast<float>(ring.size());
}

// Texture coordinates for a flat face: its points projected on the face's plane and fitted
// into [0, 1].
std::vector<Vec2> PlanarUvs(const Ring& ring, const Vec3& normal) {
    const Vec3 n = Unit(normal);
    const Vec3 helper = std::fabs(n.y) < 0.9f ? sf::math::Up : sf::math::Right;
    const Vec3 u = Unit(glm::cross(helper, n)), v = glm::cross(n, u);
    Vec2 lo(1e30f), hi(-1e30f);
    std::vector<Vec2> out;
    for (const Vec3& p : ring) {
        Vec2 q(glm::dot(p, u), glm::dot(p, v));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
        out.push_back(q);
    }
    const Vec2 size = glm::max(hi - lo, Vec2(1e-6f));
    for (Vec2& q : out) q = (q - lo) / size;
    return out;
}

class Builder {
public:
    Builder(const std::vector<Ring>& rings, const RingMeshOptions& options) : m_Rings(rings), m_Options(options) {
        for (const Ring& r : rings) {
            if (r.size() > 1) m_Around = r.size();
            m_Centers.push_back(Centroid(r));
        }
    }

    sf::MeshData Build() {
        if (m_Rings.size() < 2 || m_Around < 3) return {};
        m_Flip = SkinWindsInward();
        if (m_Options.smooth) SmoothSkin();
        else FlatSkin();
        if (m_Options.capStart && m_Rings.front().size() > 1) Cap(0, 1);
        const std::size_t last = m_Rings.size() - 1;
        if (m_Options.capEnd && m_Rings.back().size() > 1) Cap(last, last - 1);
        return std::move(m_Mesh);
    }

private:
    const Vec3& At(std::size_t ring, std::size_t j) const {
        const Ring& r = m_Rings[ring];
        return r.size() == 1 ? r[0] : r[j % m_Around];
    }
    bool IsTip(std::size_t ring) const { return m_Rings[ring].size() == 1; }

    // Decided once for the whole skin, from every face against the axis of the rings, so
    // that no single twisted face can turn the skin inside out.
    bool SkinWindsInward() const {
        double sum = 0;
        for (std::size_t i = 0; i + 1 < m_Rings.size(); ++i) {
            const Vec3 axis = (m_Centers[i] + m_Centers[i + 1]) * 0.5f;
            for (std::size_t j = 0; j < m_Around; ++j) {
                const Vec3 &a = At(i, j), &b = At(i, j + 1), &c = At(i + 1, j), &d = At(i + 1, j + 1);
                const Vec3 n = glm::cross(b - a, c - a) + glm::cross(d - b, c - b);
                sum += glm::dot(n, (a + b + c + d) * 0.25f - axis);
            }
        }
        return sum < 0;
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_Mesh.indices.push_back(a);
        if (m_Flip) std::swap(b, c);
        m_Mesh.indices.push_back(b);
        m_Mesh.indices.push_back(c);
    }

    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        m_Mesh.positions.push_back(p);
        m_Mesh.normals.push_back(n);
        m_Mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m_Mesh.positions.size() - 1);
    }

    float V(std::size_t ring) const { return static_cast<float>(ring) / static_cast<float>(m_Rings.size() - 1); }
    float U(std::size_t j) const { return static_cast<float>(j) / static_cast<float>(m_Around); }

    Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) const {
        const Vec3 n = glm::cross(b - a, c - a);
        return m_Flip ? -n : n;
    }

    void SmoothSkin() {
        const std::size_t rings = m_Rings.size(), m = m_Around;
        // Face normals summed per point of the grid (area-weighted), the seam counted once.
        std::vector<Vec3> sum(rings * m, Vec3(0));
        for (std::size_t i = 0; i + 1 < rings; ++i) {
            for (std::size_t j = 0; j < m; ++j) {
                const Vec3 &a = At(i, j), &b = At(i, j + 1), &c = At(i + 1, j), &d = At(i + 1, j + 1);
                const Vec3 n1 = IsTip(i) ? Vec3(0) : FaceNormal(a, b, c);
                const Vec3 n2 = IsTip(i + 1) ? Vec3(0) : FaceNormal(b, d, c);
                sum[i * m + j] += n1;
                sum[i * m + (j + 1) % m] += n1 + n2;
                sum[(i + 1) * m + j] += n1 + n2;
                sum[(i + 1) * m + (j + 1) % m] += n2;
            }
        }
        // A tip's normal is the mean of all the faces meeting there.
        for (std::size_t i = 0; i < rings; ++i) {
            if (!IsTip(i)) continue;
            Vec3 total(0);
            for (std::size_t j = 0; j < m; ++j) total += sum[i * m + j];
            for (std::size_t j = 0; j < m; ++j) sum[i * m + j] = total;
        }
        // m + 1 vertices a ring: the seam is split so u can run from 0 to 1.
        std::vector<std::uint32_t> index(rings * (m + 1));
        for (std::size_t i = 0; i < rings; ++i) {
            for (std::size_t j = 0; j <= m; ++j) {
                // A tip's copy j serves the face after it at the start of the run and the face
                // before it at the end, so its u sits in the middle of that face.
                const float half = i == 0 ? -0.5f : 0.5f;
                const float u = IsTip(i) ? sf::math::Clamp01((static_cast<float>(j) + half) / static_cast<float>(m)) : U(j);
                index[i * (m + 1) + j] = Vertex(At(i, j), Unit(sum[i * m + j % m]), {u, V(i)});
            }
        }
        for (std::size_t i = 0; i + 1 < rings; ++i) {
            for (std::size_t j = 0; j < m; ++j) {
                const std::uint32_t a = index[i * (m + 1) + j], b = index[i * (m + 1) + j + 1];
                const std::uint32_t c = index[(i + 1) * (m + 1) + j], d = index[(i + 1) * (m + 1) + j + 1];
                if (!IsTip(i)) Triangle(a, b, c);
                if (!IsTip(i + 1)) Triangle(b, d, c);
            }
        }
    }

    void FlatSkin() {
        for (std::size_t i = 0; i + 1 < m_Rings.size(); ++i) {
            for (std::size_t j = 0; j < m_Around; ++j) {
                const Vec3 &a = At(i, j), &b = At(i, j + 1), &c = At(i + 1, j), &d = At(i + 1, j + 1);
                const Vec2 ua(U(j), V(i)), ub(U(j + 1), V(i)), uc(U(j), V(i + 1)), ud(U(j + 1), V(i + 1));
                if (IsTip(i) || IsTip(i + 1)) {
                    const bool tipFirst = IsTip(i);
                    const Vec3 n = Unit(tipFirst ? FaceNormal(b, d, c) : FaceNormal(a, b, c));
                    if (tipFirst) Triangle(Vertex(b, n, ub), Vertex(d, n, ud), Vertex(c, n, uc));
                    else Triangle(Vertex(a, n, ua), Vertex(b, n, ub), Vertex(c, n, uc));
                    continue;
                }
                const Vec3 n = Unit(FaceNormal(a, b, c) + FaceNormal(b, d, c));
                const std::uint32_t va = Vertex(a, n, ua), vb = Vertex(b, n, ub), vc = Vertex(c, n, uc),
                                    vd = Vertex(d, n, ud);
                Triangle(va, vb, vc);
                Triangle(vb, vd, vc);
            }
        }
    }

    // A flat face over ring `ring`, facing away from its neighbour ring.
    void Cap(std::size_t ring, std::size_t neighbour) {
        const Ring& r = m_Rings[ring];
        const Vec3 center = m_Centers[ring];
        Vec3 winding(0);
        for (std::size_t j = 0; j < r.size(); ++j) winding += glm::cross(r[j] - center, r[(j + 1) % r.size()] - center);
        const Vec3 out = m_Centers[ring] - m_Centers[neighbour];
        const bool flat = glm::length(winding) < 1e-9f;
        const Vec3 n = Unit(flat ? out : glm::dot(winding, out) >= 0 ? winding : -winding);
        // The fan is wound by its own points, not by the skin: a cap faces out on its own.
        const bool reverse = glm::dot(winding, n) < 0;
        const std::vector<Vec2> uvs = PlanarUvs(r, n);
        const auto base = static_cast<std::uint32_t>(m_Mesh.positions.size());
        for (std::size_t j = 0; j < r.size(); ++j) Vertex(r[j], n, uvs[j]);
        const bool saved = m_Flip;
        m_Flip = false;
        // A fan from the first point: the rings content caps are convex.
        for (std::size_t j = 1; j + 1 < r.size(); ++j) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j), b = a + 1;
            // Clockwise from outside means cross(a - first, b - first) along the outward normal.
            if (reverse) Triangle(base, b, a);
            else Triangle(base, a, b);
        }
        m_Flip = saved;
    }

    const std::vector<Ring>& m_Rings;
    RingMeshOptions m_Options;
    std::vector<Vec3> m_Centers;
    std::size_t m_Around = 0;
    bool m_Flip = false;
    sf::MeshData m_Mesh;
};

}  // namespace

sf::MeshData BuildRingMesh(const std::vector<Ring>& rings, const RingMeshOptions& options) {
    return Builder(rings, options).Build();
}

sf::MeshData Transformed(const sf::MeshData& mesh, const sf::Mat4& transform) {
    sf::MeshData out;
    out.Append(mesh, transform);
    return out;
}

}  // namespace content
