#pragma once

#include <functional>
#include <vector>

namespace engine {

namespace wiring_detail {
// One object per type, the same in every file: its address names the type. (A pointer's
// type_info cannot: for a class not yet defined, some libraries give each file its own.)
template <class T>
inline char typeKey;
}  // namespace wiring_detail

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
        mParts.push_back({&wiring_detail::typeKey<T>, &part});
        if (step) mSteps.push_back(std::move(step));
    }

    // The part of exactly this type (the first added), or null.
    template <class T>
    T* get() const {
        return static_cast<T*>(find(&wiring_detail::typeKey<T>));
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
        const char* type;
        void* object;
    };
    void* find(const char* type) const;

    std::vector<Part> mParts;
    std::vector<Step> mSteps;
};

}  // namespace engine
