#pragma once

#include "engine/ui/Widget.h"

#include <functional>

namespace engine::ui {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a tap (a touch released inside) selects or unselects. The touch
// handler hears Ended first, then the check box event tells the new state.
class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross);
    CheckBox();

    std::string getClassName() const override { return "CheckBox"; }

    // The size is the background's; when it cannot be loaded the size already set stays.
    void loadTextures(const std::string& background, const std::string& cross);
    const std::string& getBackgroundImage() const { return backgroundImage_; }
    const std::string& getCrossImage() const { return crossImage_; }

    // Changes the state without an event.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    void onReleasedInside() override;

private:
    std::string backgroundImage_;
    std::string crossImage_;
    RefPtr<Texture> backgroundTexture_;
    RefPtr<Texture> crossTexture_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

} // namespace engine::ui
