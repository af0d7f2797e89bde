// A grid of thick lines drawn as one path: along every row, then along every column, with
// mitred corners, so the satellite map can lay a square grid over the battle area.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/UiGraphic.h"

namespace game {

class UIGrid : public sf::UiGraphic {
public:
    enum class Line_SegmentType { Start = 0, Middle = 1, End = 2 };
    enum class LineCap_SegmentType { Start = 0, End = 1 };
    static constexpr float MIN_MITER_JOIN = 0.2617994f;       // 15 degrees
    static constexpr float MIN_BEVEL_NICE_JOIN = 0.5235988f;  // 30 degrees
    static constexpr std::size_t kMaxVertices = 64000;

    struct Segment {
        std::array<sf::UiVertex, 4> vertices;
        sf::Vec2 start{0}, end{0};  // its centre line, which joins measure by
    };

    int columns = 10;
    int rows = 10;
    float thickness = 2;

    // The path through every grid line in 0..1 of the rectangle, as last built.
    const std::vector<sf::Vec2>& PointsToDraw() const { return m_PointsToDraw; }

protected:
    void OnStarted() override;
    void PopulateMesh(sf::UiMeshBuilder& mesh) override;

private:
    void BuildPoints();
    Segment MakeSegment(sf::Vec2 start, sf::Vec2 end, Line_SegmentType type) const;
    void Join(Segment& first, Segment& second, sf::UiMeshBuilder& mesh) const;

    std::array<std::array<sf::Vec2, 4>, 3> m_UVs{};
    std::vector<sf::Vec2> m_PointsToDraw;
    std::size_t m_LastPointCount = 0;
    std::vector<Segment> m_Segments;
};

}  // namespace game
