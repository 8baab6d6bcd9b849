// The six helicopter control buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace game {

/// One of "Helicopter1" .. "Helicopter6" (by its object's name): a finger on it holds one command of the
/// helicopter, and entering it cancels the opposite button of its pair.
class ButtonScript : public eng::Component,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler {
public:
    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;

    /// What a finger entering and leaving button 1..6 does, for keys and controllers that hold the same
    /// commands; other numbers do nothing.
    static void Press(int button);
    static void Release(int button);

private:
    /// 1..6 from the object's name, 0 for any other name.
    int ButtonNumber() const;
};

} // namespace game
