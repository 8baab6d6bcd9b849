// The UI's entry points for the frame loop and the scenario runner: input dispatch, drawing, look-ups.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBatch.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiRenderer.h"

#include <string>

namespace eng {

/// One per process. Its constructor registers the UI's registry properties: "Object.text" (a label's
/// string, or a button's label: the first Text below it), "Object.anchored" (anchored position),
/// "Object.enabled" (its raw image or label enabled) and "Object.value" (a slider's value; writing it
/// runs the value-changed listeners when it changes), "Object.screenRect" (its bounding box on screen as
/// (x, y, width, height) in pixels from the top-left corner; (0, 0, 0, 0) while it is not shown) and
/// "Screen.safeInsets" (the insets of Input::GetSafeInsets as (left, top, right, bottom)).
class UiSystem {
public:
    static UiSystem& Instance();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Routes this frame's pointer events (Input::PointerEvents) to the active scene's UI, laid out on
    /// Input's screen size. Click, value-changed and pointer listeners run inside this call; the frame
    /// loop calls it once per frame, after the fixed steps and before Update.
    void ProcessInput();
    /// Draws every enabled canvas of the active scene over the bound framebuffer of width x height
    /// pixels, lower sort orders first. Does nothing without a graphics context.
    void Render(int width, int height);
    /// The centre, in window pixels from the top-left corner, of the UI element a name stands for
    /// (Registry::FindObject) when it is active under an active canvas; false otherwise.
    bool ElementCentre(const std::string& objectName, Vector2& pixel) const;

    EventSystem& Events() { return mEvents; }
    /// The batch built by the last Render, for inspection.
    const UiBatch& LastBatch() const { return mBatch; }
    /// Forgets every pointer (between tests and scene runs).
    void Reset();

private:
    UiSystem();

    EventSystem mEvents;
    UiElementList mElements;
    UiBatch mBatch;
    UiRenderer mRenderer;
};

} // namespace eng
