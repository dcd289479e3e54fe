#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named builder of an object hierarchy: it receives a fresh root object (named after the
// template) and adds its components, children and their inner references.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
