#pragma once
#include "platform/core/Component.h"

namespace platform {

// Places its active children one after another, top to bottom (or left to right), in child order,
// each at its own size; children are expected to be anchored to the top (or left) edge.
class StackLayout : public Component {
  public:
    bool horizontal = false;
    float spacing = 0;  // layout units between neighbours
    float padding = 0;  // layout units before the first child

    void Read(TemplateReader& r) override;
    // Moves the children now (done after every frame's updates anyway).
    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace platform
