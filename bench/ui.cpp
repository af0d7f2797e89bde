// Cost of laying out and batching a HUD-sized canvas, and proof that a frame in which nothing
// drawn changed allocates nothing, nor does refilling a gauge once the buffers are warm.
// Prints one line per measure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"



namespace {

// Calls f with the run index, 0 to runs - 1, and returns the mean time of a call in microseconds.
// The clock is read only around the whole loop, so its own cost is spread over the runs. Runs must
// be above zero, as it is the divisor.
template <class F>
double MicrosPer(int runs, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}

}  // namespace

int main() {
    using namespace sf;
    Log::SetConsoleLevel(LogLevel::Error);
    World world;
    UiSystem& ui = world.System<UiSystem>();
    ui.SetScreenSize({1920, 1080});
    UiCanvas* canvas = ui::CreateCanvas(world, "HUD");
    canvas->SetScaleMode(UiScaleMode::ScaleWithScreenSize);
    // Screen and reference share the 16:9 shape: 1920/1280 and 1080/720 are both 1.5, so width and
    // height ask for the same scale.
    canvas->SetReferenceResolution({1280, 720});

    // 40 panels of 6 icons, a label and a gauge each: about 320 graphics.
    UiImage* gauge = nullptr;
    // Lays the panels out in 8 columns and 5 rows: p = 10 is column 2, row 1, at x = 2 * 130 - 500
    // = -240 and y = 70 - 200 = -130.
    for (int p = 0; p < 40; ++p) {
        SceneObject* panel = ui::CreateElement(canvas->object(), "panel", {120, 60},
                                               {float(p % 8) * 130 - 500, float(p / 8) * 70 - 200});
        panel->AddComponent<UiCanvasGroup>();
        ui::CreateImage(*panel, "back", {120, 60}, {0, 0, 0, 0.5f});
        for (int i = 0; i < 6; ++i) ui::CreateImage(*panel, "icon", {12, 12}, {0, 1, 0, 1});
        ui::CreateText(*panel, "label", "AMMO \u221E", 14, {1, 1, 1, 1});
        // Overwritten on each pass, so the pointer ends on the last panel's gauge, the one changed
        // below.
        gauge = ui::CreateImage(*panel, "gauge", {100, 8}, {1, 0.5f, 0, 1});
        gauge->SetType(UiImageType::Filled);
        gauge->SetFillMethod(UiFillMethod::Radial360);
    }
    for (int i = 0; i < 5; ++i) {  // warm: meshes built, buffers sized
        // Alternates 0.25 and 0.75, the same two amounts the measured loop uses, so the buffers
        // have already held both shapes.
        gauge->SetFillAmount(0.25f + 0.5f * float(i % 2));
        ui.RefreshCanvases();
        canvas->PrepareFrame();
    }

    long before = bench::AllocationCount();
    const double unchanged = MicrosPer(1000, [&](int) { ui.RefreshCanvases(); });
    const long unchangedAllocations = bench::AllocationCount() - before;

    before = bench::AllocationCount();
    // With the renderer's meshes remade too, as a drawn frame does.
    const double refill = MicrosPer(1000, [&](int i) {
        gauge->SetFillAmount(0.25f + 0.5f * float(i % 2));
        ui.RefreshCanvases();
        canvas->PrepareFrame();
    });
    // Read before the briefing text and its string are made, since their allocations would count
    // here too.
    const long refillAllocations = bench::AllocationCount() - before;

    // Sweeps x from 0 to 999 at mid-height, so the rays cross panels and the gaps between them.
    const double raycast = MicrosPer(1000, [&](int i) { ui.Raycast({float(i % 1920), 540}); });

    // Created only now, so the refresh and raycast timings above exclude it.
    UiText* text = ui::CreateText(canvas->object(), "briefing", "", 24);
    text->GetComponent<UiRect>()->SetSizeDelta({600, 400});
    const std::string paragraph =
        "Enemy fighters are closing on the carrier group. Intercept them before they reach "
        "the fleet, then return to base. Missiles lock faster at close range; watch your heat.";
    const double layout = MicrosPer(1000, [&](int i) {
        // Switches between 20 and 21, so no run repeats the previous font size.
        text->SetFontSize(20.0f + float(i % 2));
        text->SetText(paragraph);
        text->layout();
    });

    std::printf("ui.refresh_unchanged_us_320 %.3f\n", unchanged);
    std::printf("ui.refresh_unchanged_allocations %ld\n", unchangedAllocations);
    std::printf("ui.refresh_one_gauge_changed_us_320 %.3f\n", refill);
    std::printf("ui.refresh_one_gauge_changed_allocations %ld\n", refillAllocations);
    std::printf("ui.raycast_us_320 %.3f\n", raycast);
    std::printf("ui.layout_paragraph_us %.3f\n", layout);
    std::printf("ui.vertices_320 %zu\n", canvas->drawList().vertices.size());
    std::printf("ui.draw_commands_320 %zu\n", canvas->drawList().commands.size());
    return 0;
}
