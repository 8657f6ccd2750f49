// Component ownership without a GUI: an owner, the ordered list of the components it owns,
// an integer Tag. An owner destroys what it owns; a destroyed component leaves its owner's list.
#pragma once

#include <cstdint>
#include <vector>

class TComponent {
  public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;

    int32_t Tag = 0;

  private:
    void Remove(TComponent* component);

    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};
