// Shared set-up for the UI tests: a fresh input and UI state, a canvas, elements and a pointer log.
#pragma once

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

/// Every pointer call, as "<object> <event> <finger>", in the order they came.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// Logs every pointer event that reaches its object.
class PointerLog : public eng::Component,
                   public eng::IPointerDownHandler,
                   public eng::IPointerUpHandler,
                   public eng::IPointerEnterHandler,
                   public eng::IPointerExitHandler,
                   public eng::IPointerClickHandler {
public:
    void OnPointerDown(eng::PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(eng::PointerEventData& d) override { Write("up", d); }
    void OnPointerEnter(eng::PointerEventData& d) override { Write("enter", d); }
    void OnPointerExit(eng::PointerEventData& d) override { Write("exit", d); }
    void OnPointerClick(eng::PointerEventData& d) override { Write("click", d); }

private:
    void Write(const char* what, const eng::PointerEventData& d) {
        Log().push_back(Name() + " " + what + " " + std::to_string(d.pointerId));
    }
};

/// One fresh world per test with the UI laid out on a screen of a chosen size.
class UiTest : public ::testing::Test {
protected:
    UiTest() { Clear(); }
    ~UiTest() override { Clear(); }

    static void Clear() {
        eng::Input::Reset();
        eng::UiSystem::Instance().Reset();
        Log().clear();
    }

    /// A root canvas scaled from a reference resolution (match 0 = by width).
    static eng::GameObject* MakeCanvas(eng::Scene& scene, eng::Vector2 reference = {800, 600},
                                       float match = 0.0f, const std::string& name = "Canvas") {
        eng::GameObject* go = scene.CreateGameObject(name);
        eng::Canvas* canvas = go->AddComponent<eng::Canvas>();
        canvas->SetReferenceResolution(reference);
        canvas->SetMatchWidthOrHeight(match);
        return go;
    }

    /// A rect with fixed size pinned to one anchor point of its parent.
    static eng::GameObject* MakeRect(eng::Scene& scene, const std::string& name, eng::GameObject* parent,
                                     eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size,
                                     eng::Vector2 pivot = {0.5f, 0.5f}) {
        eng::GameObject* go = scene.CreateGameObject(name, &parent->GetTransform());
        go->AddComponent<eng::RectTransform>()->Configure(anchor, anchor, pivot, position, size);
        return go;
    }

    /// A rect with an image that logs its pointer events.
    static eng::GameObject* MakeTarget(eng::Scene& scene, const std::string& name, eng::GameObject* parent,
                                       eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
        eng::GameObject* go = MakeRect(scene, name, parent, anchor, position, size);
        go->AddComponent<eng::RawImage>();
        go->AddComponent<PointerLog>();
        return go;
    }

    /// Queues a finger change at a window pixel (top-left origin) for the next frame.
    static void Touch(int finger, eng::TouchPhase phase, eng::Vector2 pixel) {
        eng::Input::InjectTouch(finger, phase, pixel);
    }

    /// The log so far, then empties it.
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(Log());
        return out;
    }

    test::TestWorld world;
};

} // namespace uitest
