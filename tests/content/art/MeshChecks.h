// Checks a mesh must pass to be drawn and lit right: sizes agree, indices in range, no
// degenerate triangles, unit normals, a closed skin, outward faces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace content::test {

// Reports the first failure it meets. The order matters: indices are proved in range before the
// last loop uses them to read positions.
inline ::testing::AssertionResult WellFormed(const sf::MeshData& m) {
    // An empty mesh has to be refused here, since the loops below would find nothing wrong with
    // it.
    if (m.positions.empty() || m.indices.empty()) return ::testing::AssertionFailure() << "empty";
    if (m.indices.size() % 3) return ::testing::AssertionFailure() << "indices not in threes";
    if (m.normals.size() != m.positions.size()) return ::testing::AssertionFailure() << "normals missing";
    if (m.uvs.size() != m.positions.size()) return ::testing::AssertionFailure() << "uvs missing";
    for (std::uint32_t i : m.indices) {
        if (i >= m.positions.size()) return ::testing::AssertionFailure() << "index " << i << " out of range";
    }
    for (const sf::Vec3& n : m.normals) {
        if (std::fabs(glm::length(n) - 1) > 1e-3f) return ::testing::AssertionFailure() << "normal not unit";
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const sf::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // The cross product's length is twice the triangle's area. The limit is absolute and
        // doesn't scale with the mesh: a right triangle with legs of 0.0001 sits right at it.
        if (glm::length(glm::cross(b - a, c - a)) < 1e-8f) {
            return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every edge, with vertices welded by position, is used once in each direction: the skin is
// closed and consistently wound.
inline ::testing::AssertionResult Closed(const sf::MeshData& m) {
    using Key = std::tuple<long, long, long>;
    // Maps a rounded position to a small id, so that vertices duplicated for separate normals or
    // uvs count as one corner.
    std::map<Key, int> weld;
    auto id = [&](const sf::Vec3& p) {
        // Rounds to a grid of 0.0001: x = 1.00001 and x = 1 both become 10000. Corners meant to be
        // distinct must lie farther apart than that.
        Key k{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
        // A known position keeps its first id, because emplace leaves an existing entry alone; a
        // new one takes the map's size before insertion.
        return weld.emplace(k, static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const int a = id(m.positions[m.indices[t + e]]), b = id(m.positions[m.indices[t + (e + 1) % 3]]);
            // The pair is directed, so a to b and b to a are counted apart.
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // Two neighbours wound opposite ways both run along their shared edge in the same
        // direction, which makes the count 2. A hole shows up below instead, as an edge with no
        // partner.
        if (count != 1) return ::testing::AssertionFailure() << "edge used " << count << " times one way";
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != 1) return ::testing::AssertionFailure() << "open edge";
    }
    return ::testing::AssertionSuccess();
}

// Volume enclosed, positive when faces wind clockwise seen from outside.
inline double SignedVolume(const sf::MeshData& m) {
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Adds the signed volume of the tetrahedron between the origin and the triangle. Over a
        // closed skin the parts outside the shape cancel, so the origin may lie anywhere. Corners
        // (1,0,0), (0,1,0), (0,0,1) give 1/6; swapping two of them gives -1/6.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Each triangle's own normal (clockwise front) agrees with the normals of its vertices.
inline ::testing::AssertionResult FacesAgreeWithNormals(const sf::MeshData& m) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const sf::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // A face direction exists only for a triangle with area, which WellFormed tests.
        const sf::Vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            // A positive dot product allows up to 90 degrees between face and normal, leaving room
            // for smooth shading.
            if (glm::dot(face, m.normals[m.indices[t + k]]) <= 0) {
                return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces against its normals";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Convex shapes: every face and vertex normal points away from the centre of the points.
inline ::testing::AssertionResult NormalsPointOutward(const sf::MeshData& m) {
    // The mean of the vertices, not the centre of volume. Repeated vertices pull it to one side,
    // but it can't leave a convex shape.
    sf::Vec3 centre(0);
    for (const sf::Vec3& p : m.positions) centre += p;
    centre /= static_cast<float>(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        if (glm::dot(m.normals[i], m.positions[i] - centre) <= 0) {
            return ::testing::AssertionFailure() << "vertex " << i << " normal points inward";
        }
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const sf::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Only the sign counts, so the cross product is not normalized.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) <= 0) {
            return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces inward";
        }
    }
    return ::testing::AssertionSuccess();
}

// A model's outline seen from above, as the half-metre cells its triangles cover.
inline std::set<std::pair<int, int>> TopOutline(sf::SceneObject& model) {
    std::set<std::pair<int, int>> cells;
    for (sf::MeshRenderer* part : model.GetComponentsInChildren<sf::MeshRenderer>()) {
        const sf::Mat4 m = part->transform().localToWorldMatrix();
        const sf::MeshData& mesh = part->mesh->data();
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const sf::Vec3 a = sf::math::TransformPoint(m, mesh.positions[mesh.indices[i]]);
            const sf::Vec3 b = sf::math::TransformPoint(m, mesh.positions[mesh.indices[i + 1]]);
            const sf::Vec3 c = sf::math::TransformPoint(m, mesh.positions[mesh.indices[i + 2]]);
            // Samples lie a twentieth of an edge apart, so an edge of 10 units is stepped in half
            // units, one cell at a time.
            for (float u = 0; u <= 1; u += 0.05f) {
                for (float v = 0; u + v <= 1; v += 0.05f) {
                    const sf::Vec3 p = a + (b - a) * u + (c - a) * v;
                    // Floor keeps the cells on either side of zero apart: x = -0.1 falls in cell
                    // -1 and x = 0.1 in cell 0, where a plain cast would put both in 0.
                    cells.insert({static_cast<int>(std::floor(p.x * 2)), static_cast<int>(std::floor(p.z * 2))});
                }
            }
        }
    }
    return cells;
}

}  // namespace content::test
