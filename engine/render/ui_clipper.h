#pragma once
// A UI component that hides its object's descendants outside the object's rectangle, in drawing
// and in hit testing alike (a scroll view's list): what cannot be seen cannot be clicked.
namespace engine {
class UiClipper {
public:
    virtual ~UiClipper() = default;
    virtual bool clipsDescendants() const = 0;
};
}  // namespace engine
