#pragma once
// Anything a scripted "click NAME" can press: interface buttons implement it.
namespace velmora::engine {

class Clickable {
  public:
    virtual ~Clickable() = default;
    virtual bool IsInteractable() const = 0;
    virtual void Click() = 0;
};

}  // namespace velmora::engine
