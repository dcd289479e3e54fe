#pragma once

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

// Parts made by different builders that hold references to one another. Each builder adds the
// part it made with the step that sets that part's references; once every builder has run,
// link() runs the steps. A part is found by its exact type, which a step may name without
// knowing the class (the field's pointer type is enough), so a builder needs no header of the
// parts it refers to.
class Wiring {
  public:
    using Step = std::function<void(const Wiring&)>;

    template <class T>
    void add(T& part, Step step = {}) {
        mParts.push_back({std::type_index(typeid(T*)), &part});
        if (step) mSteps.push_back(std::move(step));
    }

    // The part of exactly this type (the first added), or null.
    template <class T>
    T* get() const {
        return static_cast<T*>(find(std::type_index(typeid(T*))));
    }

    // Sets each field to the part of its type, or null.
    template <class... T>
    void fill(T*&... fields) const {
        ((fields = get<T>()), ...);
    }

    // Runs the steps in the order they were added, then drops them; a step added later runs at
    // the next call.
    void link();

  private:
    struct Part {
        std::type_index type;
        void* object;
    };
    void* find(std::type_index type) const;

    std::vector<Part> mParts;
    std::vector<Step> mSteps;
};

}  // namespace engine
