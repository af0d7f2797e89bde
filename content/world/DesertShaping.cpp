/*
 * Builds the desert's heights in three passes over one field, and the order matters: coast and
 * dunes overwrite every sample, mesas then only raise samples, and the runway pass last levels and
 * cuts what the others left. The shoreline, mesa and dune functions work from the layout rather
 * than the field, so the sea sheet, the ground material and the unit spots can call them and agree
 * with the shaped ground. Sample indices become world metres by multiplying with the field's
 * spacing.
 */
#include "content/world/DesertShaping.h"

#include <algorithm>
#include <cmath>

#include "content/art/Noise.h"
#include "content/world/DesertRunway.h"

namespace content {
namespace {

float Smooth(float edge0, float edge1, float v) {
    const float t = sf::math::InverseLerp(edge0, edge1, v);
    // The S-curve has no slope at either end, so blended ground joins its neighbours without a
    // crease: a quarter of the way gives 0.156, half gives 0.5.
    return t * t * (3 - 2 * t);
}

// A mesa's profile away from its top's edge, in shares of its height: the cliff falls
// straight to the scree, the scree eases out into the sand.
float MesaShare(const DesertLayout& spec, const MesaSpec& mesa, float beyondEdge) {
    if (beyondEdge <= 0) return 1;
    const float cliff = std::max(spec.mesaCliff, 1.0f);
    const float share = sf::math::Clamp01(spec.mesaTalusShare);
    // With a cliff of 30 and a talus share of 0.4, 15 metres out gives 0.7. At the cliff's foot
    // both formulas give the share itself, so the profile has no step.
    if (beyondEdge < cliff) return sf::math::LerpUnclamped(1, share, beyondEdge / cliff);
    const float talus = std::max(spec.mesaTalus * mesa.radius, 1.0f);
    // Squaring k brings the slope to zero at the outer rim; halfway down the scree a quarter of
    // its height is left.
    const float k = 1 - sf::math::Clamp01((beyondEdge - cliff) / talus);
    return share * k * k;
}

}  // namespace

float CoastLineX(const DesertLayout& spec, float z) {
    const float wave = std::max(spec.coastWave, 1.0f);
    // The second noise coordinate is fixed, so the shore varies with z alone. The seed offset
    // here, and another in MesaEdge, keep these patterns apart from the dunes, which use the seed
    // itself.
    return spec.coastX + spec.coastMeander * FractalNoise(z / wave, 0.37f, spec.seed + 31u, {3, 2, 0.45f});
}

// Both branches meet at sea level when `inland` is 0. One floorRise inland the ground has gained
// about 63% of floorHeight, and the seabed falls the same way over `shelf`.
float CoastProfile(const DesertLayout& spec, float inland) {
    // Exponential both ways: steep enough at the waterline that sea and sand do not
    // fight over the same depth far off, and flattening out to the floor and the seabed.
    if (inland >= 0) return spec.seaLevel + spec.floorHeight * (1 - std::exp(-inland / std::max(spec.floorRise, 1.0f)));
    return spec.seaLevel - spec.seaDepth * (1 - std::exp(inland / std::max(spec.shelf, 1.0f)));
}

float MesaEdge(const DesertLayout& spec, int mesa, sf::Vec2 direction) {
    const MesaSpec& m = spec.mesas[static_cast<std::size_t>(mesa)];
    // Noise read round a circle gives an outline that closes on itself.
    const auto i = static_cast<float>(mesa);
    // The index moves each mesa to its own patch of noise: mesa 2 reads 27.4 and 10.6 further
    // along.
    const float wobble = FractalNoise(direction.x * 2.6f + i * 13.7f, direction.y * 2.6f + i * 5.3f,
                                      spec.seed + 71u + static_cast<std::uint32_t>(mesa), {3, 2, 0.5f});
    // The clamp holds the edge within radius * (1 ± mesaRoughness), the bound MesaFootprint counts
    // on.
    return m.radius * (1 + spec.mesaRoughness * sf::math::Clamp(wobble, -1.0f, 1.0f));
}

float MesaTopHeight(const DesertLayout& spec, const MesaSpec& mesa) {
    // A top is only flat if no dune can reach it.
    return std::max(spec.seaLevel + spec.floorHeight + mesa.height, DuneTopHeight(spec) + 20);
}

float DuneTopHeight(const DesertLayout& spec) {
    return spec.seaLevel + spec.floorHeight + spec.dunes.swellHeight + spec.dunes.duneHeight;
}

float MesaFootprint(const DesertLayout& spec, const MesaSpec& mesa) {
    // Adds the widest edge, the scree and the cliff: radius 500, roughness 0.2, talus 0.5 and
    // cliff 40 give 890. RaiseMesas visits only samples within this reach, so a change to MesaEdge
    // or MesaShare has to be matched here.
    return mesa.radius * (1 + spec.mesaRoughness + spec.mesaTalus) + spec.mesaCliff;
}

namespace {

void LayCoastAndDunes(sf::HeightField& f, const DesertLayout& spec) {
    DesertSettings dunes = spec.dunes;
    // CoastProfile supplies the ground level, so a base height left in the dunes would be counted
    // twice.
    dunes.baseHeight = 0;
    dunes.seed = spec.seed;
    FillDesert(f, dunes);
    const float dx = f.spacingX(), dz = f.spacingZ();
    for (int iz = 0; iz < f.samplesZ; ++iz) {
        const float z = static_cast<float>(iz) * dz;
        const float shore = CoastLineX(spec, z);
        for (int ix = 0; ix < f.samplesX; ++ix) {
            const float inland = static_cast<float>(ix) * dx - shore;
            const float grow = Smooth(spec.beach, spec.beach + spec.duneFadeIn, inland);
            f.at(ix, iz) = CoastProfile(spec, inland) + grow * f.at(ix, iz);
        }
    }
}

void RaiseMesas(sf::HeightField& f, const DesertLayout& spec) {
    const float dx = f.spacingX(), dz = f.spacingZ();
    const float floor = spec.seaLevel + spec.floorHeight;
    for (int m = 0; m < static_cast<int>(spec.mesas.size()); ++m) {
        const MesaSpec& mesa = spec.mesas[static_cast<std::size_t>(m)];
        const float top = MesaTopHeight(spec, mesa), reach = MesaFootprint(spec, mesa);
        // Rounding outwards and clamping to the field lets a mesa overhang the border; one wholly
        // outside gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor((mesa.centre.x - reach) / dx)));
        const int x1 = std::min(f.samplesX - 1, static_cast<int>(std::ceil((mesa.centre.x + reach) / dx)));
        const int z0 = std::max(0, static_cast<int>(std::floor((mesa.centre.y - reach) / dz)));
        const int z1 = std::min(f.samplesZ - 1, static_cast<int>(std::ceil((mesa.centre.y + reach) / dz)));
        for (int iz = z0; iz <= z1; ++iz) {
            for (int ix = x0; ix <= x1; ++ix) {
                const sf::Vec2 d(static_cast<float>(ix) * dx - mesa.centre.x, static_cast<float>(iz) * dz - mesa.centre.y);
                const float distance = glm::length(d);
                // The exact centre has no direction to normalise, and the plain radius already
                // puts it on the flat top.
                const float edge = distance > 0 ? MesaEdge(spec, m, d / distance) : mesa.radius;
                const float h = floor + (top - floor) * MesaShare(spec, mesa, distance - edge);
                // Taking the higher of the two lets dunes or overlapping mesas merge, whatever
                // order the mesas are listed in.
                f.at(ix, iz) = std::max(f.at(ix, iz), h);
            }
        }
    }
}

// The runway's ground: level at the mean of what it cuts through, never below the beach.
float LevelRunway(sf::HeightField& f, const DesertLayout& spec) {
    const float dx = f.spacingX(), dz = f.spacingZ();
    const RunwaySpec& r = spec.runway;
    const RunwayPose pose = MakeRunwayPose(r, 0);
    const float flat = std::max(r.shoulder, 0.0f), blend = std::max(r.blend, 1.0f);
    // Only samples within this of the runway's middle can be touched.
    const float clear = std::max(r.approachLength, 0.0f);
    // Half the diagonal of the padded strip, so the bounds hold for whatever heading the runway
    // has.
    const float reach = std::hypot(r.length * 0.5f + flat + std::max(blend, clear), r.width * 0.5f + flat + std::max(blend, clear));
    const int x0 = std::max(0, static_cast<int>(std::floor((r.centre.x - reach) / dx)));
    const int x1 = std::min(f.samplesX - 1, static_cast<int>(std::ceil((r.centre.x + reach) / dx)));
    const int z0 = std::max(0, static_cast<int>(std::floor((r.centre.y - reach) / dz)));
    const int z1 = std::min(f.samplesZ - 1, static_cast<int>(std::ceil((r.centre.y + reach) / dz)));
    double sum = 0;
    int count = 0;
    for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix)
            if (pose.Contains(static_cast<float>(ix) * dx, static_cast<float>(iz) * dz)) {
                sum += f.at(ix, iz);
                ++count;
            }
    // A strip narrower than the sample spacing may contain no sample; the bare coast profile at
    // its centre then stands in.
    const float natural = count > 0 ? static_cast<float>(sum / count)
                                    : CoastProfile(spec, r.centre.x - CoastLineX(spec, r.centre.y));
    const float level = std::max(natural, spec.seaLevel + 2);
    for (int iz = z0; iz <= z1; ++iz) {
        for (int ix = x0; ix <= x1; ++ix) {
            const sf::Vec2 p = pose.Local(static_cast<float>(ix) * dx, static_cast<float>(iz) * dz);
            float& h = f.at(ix, iz);
            // Distance past the nearest side of the shouldered strip, zero or less on the level
            // ground. With width 60 and shoulder 20, a point 65 off the centre line is 15 out.
            const float out = std::max({std::fabs(p.x) - r.width * 0.5f - flat, -p.y - flat, p.y - r.length - flat});
            if (out < blend) h = sf::math::LerpUnclamped(level, h, Smooth(0, blend, out));
            // The approach surfaces: a funnel widening off each end, its sides rising
            // steeply into the dunes.
            const float beyond = std::max(-p.y, p.y - r.length) - flat;
            if (beyond > 0 && beyond < clear) {
                const float funnel = r.width * 0.5f + flat + 0.15f * beyond;
                // With width 60, shoulder 20 and gradient 0.03, 200 metres beyond the end the
                // funnel is 80 to a side, so a point 100 off the line is capped at level + 6 + 10.
                const float cap = level + beyond * r.approachGradient + std::max(std::fabs(p.x) - funnel, 0.0f) * 0.5f;
                // Only ever cuts down, through mesas as well as dunes, and works on the height
                // already blended above.
                h = std::min(h, cap);
            }
        }
    }
    return level;
}

}  // namespace

float ShapeDesert(sf::HeightField& f, const DesertLayout& spec) {
    LayCoastAndDunes(f, spec);
    RaiseMesas(f, spec);
    return LevelRunway(f, spec);
}

}  // namespace content
