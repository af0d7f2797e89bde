// A value between a minimum and a maximum, set by pressing or dragging along its track. The
// fill rectangle stretches from the start to the value, the handle sits at the value; the
// track is the handle's parent (else the fill's parent, else the slider itself).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace sf {

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider : public UiSelectable, public IUiDragHandler {
public:
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    Event<float> onValueChanged;

    UiSliderDirection direction() const { return m_Direction; }
    void SetDirection(UiSliderDirection d);
    float minValue() const { return m_Min; }
    float maxValue() const { return m_Max; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;

    // Puts the fill and the handle where the value is.
    void UpdateVisuals();

protected:
    void OnEnabled() override;

private:
    void Set(float v, bool notify);
    UiRect* Track() const;
    bool Horizontal() const;
    bool Reversed() const;
    void SetFromPointer(Vec2 screenPoint);

    UiSliderDirection m_Direction = UiSliderDirection::LeftToRight;
    float m_Min = 0, m_Max = 1, m_Value = 0;
    bool m_WholeNumbers = false;
    float m_GrabOffset = 0;  // along the track, from the handle's centre to where it was grabbed
};

}  // namespace sf
