// The base of the components a canvas looks at while it lays out, draws and hit-tests, so
// that one cast per component tells it which kind it has.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace sf {

class UiBehaviour : public Component {
public:
    enum class Kind : std::uint8_t { Rect, Canvas, Group, Mask, Layout, Graphic };
    Kind uiKind() const { return m_Kind; }

protected:
    explicit UiBehaviour(Kind kind) : m_Kind(kind) {}

private:
    Kind m_Kind;
};

}  // namespace sf
